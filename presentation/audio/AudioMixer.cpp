#include "presentation/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "presentation/audio/AudioTypes.h"

void AudioMixer::AddGameGroups() {
  AudioMixer& mixer = *this;
  for (const auto& entry : zvEnumEntries_AudioGroupEnum) {
    std::string name(entry.name);
    bool dungeon = entry.value == AudioGroupEnum::DungeonMusic ||
                   entry.value == AudioGroupEnum::DungeonSoundEffects;
    mixer.AddGroup({name, name + "Volume", dungeon ? "DungeonVolume" : "MainVolume"});
  }
  mixer.parameters_["MainVolume"] = 0;
  mixer.parameters_["DungeonVolume"] = kSilentDb;
  mixer.parameters_["MasterVolume"] = -5;
}

void AudioMixer::AddGroup(AudioMixerGroup group) {
  if (FindGroup(group.name) != nullptr) return;
  parameters_.emplace(group.parameter, 0.0f);
  if (!group.parent.empty()) parameters_.emplace(group.parent, 0.0f);
  groups_.push_back(std::move(group));
}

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
  return it == parameters_.end() ? 0.0f : it->second;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
  if (group == nullptr) return 0;
  float db = GetFloat(group->parameter);
  float parent = group->parent.empty() ? 0.0f : GetFloat(group->parent);
  float master = GetFloat("MasterVolume");
  if (db <= kSilentDb || parent <= kSilentDb || master <= kSilentDb) return 0;
  // The master clamp tops out at -5 dB, which is full scale here.
  float total = db + parent + (master + 5.0f);
  return std::clamp(std::pow(10.0f, (total + 5.0f) / 20.0f), 0.0f, 1.0f);
}

namespace {
bool IsMusicGroup(const AudioMixerGroup* group) {
  return group != nullptr && (group->name == "Music" || group->name == "DungeonMusic");
}
}  // namespace

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  time_ = 0;
  float gain = mixer ? mixer->GroupGain(outputAudioMixerGroup) : 1.0f;
  if (IsMusicGroup(outputAudioMixerGroup)) {
    platform::Audio::PlayMusic(clip->name, loop);
    platform::Audio::SetMusicVolume(std::clamp(volume, 0.0f, 1.0f) * gain);
    return;
  }
  if (gain > 0) platform::Audio::PlaySound(clip->name, std::clamp(volume, 0.0f, 1.0f) * gain);
}

void AudioSource::Stop() {
  if (playing_ && clip && IsMusicGroup(outputAudioMixerGroup) &&
      platform::Audio::CurrentMusic() == clip->name) {
    platform::Audio::StopMusic();
  }
  playing_ = false;
}

void AudioSource::Update() {
  if (!playing_ || !clip) return;
  time_ += platform::Time::deltaTime() * std::max(0.0f, pitch);
  if (IsMusicGroup(outputAudioMixerGroup)) {
    float gain = mixer ? mixer->GroupGain(outputAudioMixerGroup) : 1.0f;
    if (platform::Audio::CurrentMusic() == clip->name) {
      float level = std::clamp(volume, 0.0f, 1.0f) * gain;
      if (std::abs(level - platform::Audio::MusicVolume()) > 1e-4f) {
        platform::Audio::SetMusicVolume(level);
      }
    }
  }
  if (!loop && time_ >= clip->seconds) playing_ = false;
}
