/*
 * Turns named groups with decibel levels into linear gains and plays clips through them on the
 * platform's audio sink. The layout comes from a document that is checked in full before anything
 * is stored, with a built-in layout as fallback. Each group keeps pointers to its own level and
 * its parent's inside the mixer's parameter map, so a SetFloat reaches every group that shares the
 * parameter. A source asks GroupGain when it starts; music asks again on each update, while a
 * sound keeps the gain it started with.
 */
#include "presentation/audio/AudioMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"
#include "presentation/audio/AudioTypes.h"

void AudioMixer::AddGameGroups() {
  std::optional<std::string> text = platform::Resources::LoadText(kDocument);
  // This reason stands only when no text was loaded; ReadJson or Refuse replaces it otherwise.
  std::string error = "it is missing";
  // A refused document has added nothing, so the fallback does not mix with half a layout.
  if (text && AddGroupsFromDocument(*text, &error)) return;
  platform::LogError("audio", std::string("The mixer document ") + kDocument + " does not read (" +
                                  error + "); the built-in groups are used");
  AddBuiltInGroups();
}

// Parameter names are built from the enum's: "Helpers" gets "HelpersVolume" under "MainVolume",
// "DungeonMusic" gets "DungeonMusicVolume" under "DungeonVolume".
void AudioMixer::AddBuiltInGroups() {
  AudioMixer& mixer = *this;
  for (const auto& entry : zvEnumEntries_AudioGroupEnum) {
    std::string name(entry.name);
    bool dungeon = entry.value == AudioGroupEnum::DungeonMusic ||
                   entry.value == AudioGroupEnum::DungeonSoundEffects;
    mixer.AddGroup({name, name + "Volume", dungeon ? "DungeonVolume" : "MainVolume"});
  }
  mixer.parameters_["MainVolume"] = 0;
  // The dungeon side starts silent: GroupGain gives 0 for its groups until this parameter is
  // raised above -80.
  mixer.parameters_["DungeonVolume"] = kSilentDb;
  mixer.parameters_["MasterVolume"] = -5;
}

namespace {

bool Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Accepts 1 to 64 letters, digits or underscores. The cast matters because isalnum is undefined
// for a negative char.
bool PlainName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

}  // namespace

bool AudioMixer::AddGroupsFromDocument(std::string_view text, std::string* error) {
  std::optional<platform::Json> document = platform::ReadJson(text, error);
  if (!document) return false;
  if (!document->is_object() || !document->contains("parameters") ||
      !document->contains("groups") || !(*document)["parameters"].is_object() ||
      !(*document)["groups"].is_array()) {
    return Refuse(error, "expected an object with \"parameters\" and \"groups\"");
  }
  // Levels and groups collect in locals, so any refusal below leaves the mixer as it was.
  std::map<std::string, float, std::less<>> parameters;
  for (const auto& [name, level] : (*document)["parameters"].items()) {
    if (!PlainName(name)) return Refuse(error, "a parameter's name is not a plain name");
    // Both bounds are allowed. The negated comparison also turns away a NaN, which a plain "less
    // than" test would let through.
    if (!level.is_number() || !(level.get<double>() >= kSilentDb) || level.get<double>() > 20) {
      return Refuse(error, "the level of " + name + " is no number of -80..20 dB");
    }
    parameters[name] = level.get<float>();
  }
  if (!parameters.contains("MasterVolume")) return Refuse(error, "no MasterVolume");
  std::vector<AudioMixerGroup> groups;
  for (const platform::Json& row : (*document)["groups"]) {
    // A row that is no object, a missing key and a value that is no string all become an empty
    // string, which PlainName then refuses.
    auto field = [&](const char* key) {
      return row.is_object() && row.contains(key) && row[key].is_string()
                 ? row[key].get<std::string>()
                 : std::string();
    };
    AudioMixerGroup group{field("name"), field("parameter"), field("parent")};
    if (!PlainName(group.name) || !PlainName(group.parameter) || !PlainName(group.parent)) {
      return Refuse(error, "a group needs a name, a parameter and a parent");
    }
    if (std::none_of(zvEnumEntries_AudioGroupEnum.begin(), zvEnumEntries_AudioGroupEnum.end(),
                     [&](const auto& entry) { return entry.name == group.name; })) {
      return Refuse(error, "the game has no group " + group.name);
    }
    // AddGroup would drop a second group of the same name silently, so a duplicate is reported
    // here.
    for (const AudioMixerGroup& other : groups) {
      if (other.name == group.name) return Refuse(error, group.name + " is there twice");
    }
    if (!parameters.contains(group.parameter) || !parameters.contains(group.parent)) {
      return Refuse(error, "the parameters of " + group.name + " are not listed");
    }
    groups.push_back(std::move(group));
  }
  // With unknown and repeated names already refused, this check leaves exactly one group for each
  // enum name.
  for (const auto& entry : zvEnumEntries_AudioGroupEnum) {
    if (std::none_of(groups.begin(), groups.end(),
                     [&](const AudioMixerGroup& g) { return g.name == entry.name; })) {
      return Refuse(error, "no group " + std::string(entry.name));
    }
  }
  for (AudioMixerGroup& group : groups) AddGroup(std::move(group));
  // AddGroup creates missing parameters at 0 dB, and this puts the document's levels over them.
  // Assigning to an existing entry keeps its address, so the groups' pointers stay good.
  for (const auto& [name, level] : parameters) parameters_[name] = level;
  return true;
}

void AudioMixer::AddGroup(AudioMixerGroup group) {
  if (FindGroup(group.name) != nullptr) return;
  // emplace returns the entry whether it is new or already there, so an existing level is kept and
  // groups with the same parent share one float.
  group.level = &parameters_.emplace(group.parameter, 0.0f).first->second;
  group.parentLevel =
      group.parent.empty() ? nullptr : &parameters_.emplace(group.parent, 0.0f).first->second;
  group.music = group.name == "Music" || group.name == "DungeonMusic";
  groups_.push_back(std::move(group));
}

// The pointer refers into the groups vector, and a later AddGroup may move its elements: look
// groups up once all have been added.
const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const AudioMixerGroup& group : groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  it->second = db;
  return true;
}

float AudioMixer::GetFloat(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  // An unknown parameter reads as 0 dB, which is no change in level, not silence.
  return it == parameters_.end() ? 0.0f : it->second;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
  if (group == nullptr) return 0;
  // A group made elsewhere has no levels of this mixer: they are looked up by name.
  float db = group->level ? *group->level : GetFloat(group->parameter);
  float parent = group->parent.empty() ? 0.0f
                 : group->parentLevel ? *group->parentLevel
                                      : GetFloat(group->parent);
  // The address is kept after the first successful lookup, and until then each call looks again.
  if (master_ == nullptr) {
    auto it = parameters_.find("MasterVolume");
    if (it != parameters_.end()) master_ = &it->second;
  }
  float master = master_ ? *master_ : 0.0f;
  // Each level is tested alone, before the sum: -80 under a parent at +20 would add up to -60 and
  // still give a small gain.
  if (db <= kSilentDb || parent <= kSilentDb || master <= kSilentDb) return 0;
  // The master clamp tops out at -5 dB, which is full scale here.
  float total = db + parent + (master + 5.0f);
  // With parent 0 and master -5, a group at -25 gives (-25 + 5) / 20 = -1, a gain of 0.1; one at
  // -5 gives 1, and louder ones are clamped to 1.
  return std::clamp(std::pow(10.0f, (total + 5.0f) / 20.0f), 0.0f, 1.0f);
}

namespace {
bool IsMusicGroup(const AudioMixerGroup* group) {
  return group != nullptr &&
         (group->level ? group->music : group->name == "Music" || group->name == "DungeonMusic");
}
}  // namespace

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  SetUpdateIdle(false);
  time_ = 0;
  // Without a mixer the gain is full; with a mixer but no group it is 0.
  float gain = mixer ? mixer->GroupGain(outputAudioMixerGroup) : 1.0f;
  if (IsMusicGroup(outputAudioMixerGroup)) {
    // Music starts even at gain 0, since Update can raise its volume later. A sound at gain 0 is
    // not handed over at all, though the source still counts as playing.
    platform::Audio::PlayMusic(clip->name, loop);
    platform::Audio::SetMusicVolume(std::clamp(volume, 0.0f, 1.0f) * gain);
    return;
  }
  if (gain > 0) platform::Audio::PlaySound(clip->name, std::clamp(volume, 0.0f, 1.0f) * gain);
}

void AudioSource::Stop() {
  // Another source may have changed the track since, so the music stops only if it is still this
  // clip. A sound already handed over is not cut off.
  if (playing_ && clip && IsMusicGroup(outputAudioMixerGroup) &&
      platform::Audio::CurrentMusic() == clip->name) {
    platform::Audio::StopMusic();
  }
  playing_ = false;
}

void AudioSource::Update() {
  // Only a Play starts it again: until then the frame's pass steps over it.
  if (!playing_) {
    SetUpdateIdle(true);
    return;
  }
  if (!clip) return;
  // The source keeps its own clock instead of asking the sink: at pitch 2 a 3 second clip ends
  // after 1.5 seconds. A negative pitch holds the clock still.
  time_ += platform::Time::deltaTime() * std::max(0.0f, pitch);
  if (IsMusicGroup(outputAudioMixerGroup)) {
    float gain = mixer ? mixer->GroupGain(outputAudioMixerGroup) : 1.0f;
    // Only the source whose clip is the current track may set the shared music volume.
    if (platform::Audio::CurrentMusic() == clip->name) {
      float level = std::clamp(volume, 0.0f, 1.0f) * gain;
      // Changes too small to matter are not sent, so a steady level makes no call each frame.
      if (std::abs(level - platform::Audio::MusicVolume()) > 1e-4f) {
        platform::Audio::SetMusicVolume(level);
      }
    }
  }
  if (!loop && time_ >= clip->seconds) playing_ = false;
}
