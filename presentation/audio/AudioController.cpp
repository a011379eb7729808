/*
 * Plays the game's sounds and music and sets the mixer's volumes. A sound goes from its enum name
 * through a clip cache to a temporary player object, which Update takes back for reuse once it has
 * stopped. Music tracks have looping sources on one holder object and are started, faded and
 * dropped by track. Group volumes follow the two stored options, except while a mixer fade,
 * stepped in Update, writes its own levels. Calls that play nothing mostly return a shared empty
 * source, so Awake has to run before the rest is used.
 */
#include "presentation/audio/AudioController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "presentation/PresentationRandom.h"
#include "platform/audio/AudioFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

constexpr std::string_view kLog = "audio";
// The length given to a known clip when no file is found for it or its length cannot be read.
constexpr float kBuiltInVoiceSeconds = 0.4f;

// The mixer parameter is named after the enum entry, as in "MusicVolume" for Music, so renaming an
// entry also changes the parameter that is written.
std::string GroupParameter(AudioGroupEnum group) {
  return std::string(EnumName(group)) + "Volume";
}

}  // namespace

std::shared_ptr<const AudioClip> AudioController::LoadBuiltInClip(const std::string& path) {
  // Only paths the controller makes arrive here: a known folder and a known sound or track name.
  std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  bool known = false;
  if (path.starts_with("audio/sounds/")) {
    SoundEnum sound = ParseEnum<SoundEnum>(name, false, false, SoundEnum::none);
    known = sound != SoundEnum::none;
  } else if (path.starts_with("audio/music/")) {
    // The challenge prefix is taken off only to check the track name; the file lookup and the
    // clip's own name keep it.
    std::string_view track = name.starts_with("CT") ? name.substr(2) : name;
    known = ParseEnum<MusicEnum>(track, false, false, static_cast<MusicEnum>(-1)) !=
            static_cast<MusicEnum>(-1);
  }
  if (!known) return nullptr;
  // A clip's length is read once per process; the music is long to decode.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> lengths;
  // The map is static, so controllers created later share it. A fallback length is kept as well,
  // and a file that appears afterwards is not looked for.
  if (auto known = lengths.find(path); known != lengths.end()) return known->second;
  float seconds = kBuiltInVoiceSeconds;
  std::string_view kind = path.starts_with("audio/music/") ? "music" : "sounds";
  if (auto file = platform::AudioFiles::Find(kind, name)) {
    if (auto length = platform::AudioFiles::Seconds(*file)) seconds = *length;
  }
  auto clip = std::make_shared<const AudioClip>(AudioClip{std::string(name), seconds});
  lengths.emplace(path, clip);
  return clip;
}

float AudioController::GetVolumeFromFloat(float value) {
  if (!(value >= 0)) return MUTE_DB;  // NaN included
  value = std::min(value, 1.0f);
  if (value < 0.01f) return MUTE_DB;
  return 25.0f * value - 30.0f;
}

// Only 0 mutes; every other value, negative ones included, is held between MIN_DB and MAX_DB.
float AudioController::GetVolumeFromInt(int value) {
  if (value == 0) return MUTE_DB;
  return std::clamp(DB_STEP * static_cast<float>(value) - 30.0f, MIN_DB, MAX_DB);
}

void AudioController::Awake() {
  for (const auto& entry : zvEnumEntries_AudioGroupEnum) {
    // The first group of each name wins.
    parsedAudioGroupPairs_.emplace(entry.value, mixer.FindGroup(entry.name));
  }
  platform::GameObject* holder = platform::GameObject::Create("Music AudioSource Holder");
  musicAudioSourceHolder_ = holder;
  AudioSource* empty = gameObject()->AddComponent<AudioSource>();
  empty->mixer = &mixer;
  emptyAS_ = empty;
}

// The music holder and the temporary players are objects of their own, created without this one as
// parent, so they are destroyed here by hand. Players still in use are in busy_, the others in the
// two rings.
void AudioController::OnDestroy() {
  if (platform::GameObject* holder = musicAudioSourceHolder_.Get()) {
    platform::GameObject::Destroy(holder);
  }
  tempAudioPool_.DestroyAll();
  spareAudioPlayers_.DestroyAll();
  for (Busy& busy : busy_) {
    if (platform::GameObject* go = busy.player.Get()) platform::GameObject::Destroy(go);
  }
  busy_.clear();
}

const AudioMixerGroup* AudioController::Group(AudioGroupEnum group) const {
  auto it = parsedAudioGroupPairs_.find(group);
  return it == parsedAudioGroupPairs_.end() ? nullptr : it->second;
}

std::shared_ptr<const AudioClip> AudioController::LoadSoundFromEnum(SoundEnum sound) {
  auto it = preloadedSound_.find(sound);
  if (it != preloadedSound_.end()) return it->second;
  if (sound == SoundEnum::none || EnumName(sound).empty()) return nullptr;
  auto clip = clipLoader ? clipLoader("audio/sounds/" + std::string(EnumName(sound))) : nullptr;
  // A miss is kept too: the built-in clips do not change while the game runs, and a sound
  // without one is asked for again and again.
  preloadedSound_.emplace(sound, clip);
  return clip;
}

// Also forgets a remembered miss, so the next request asks the loader again.
void AudioController::UnloadSound(SoundEnum sound) { preloadedSound_.erase(sound); }

AudioSource* AudioController::PlaySound(SoundEnum sound, AudioGroupEnum group, float volume) {
  return PlaySound(LoadSoundFromEnum(sound), group, volume);
}

AudioSource* AudioController::PlaySoundNamed(std::string_view sound, std::string_view group,
                                             float volume) {
  SoundEnum parsed = ParseEnum<SoundEnum>(sound, false, false, SoundEnum::none);
  AudioGroupEnum parsedGroup =
      ParseEnum<AudioGroupEnum>(group, false, false, AudioGroupEnum::SoundEffects);
  // An unknown sound plays nothing, while an unknown group falls back to SoundEffects.
  if (parsed == SoundEnum::none) return emptyAS_.Get();
  return PlaySound(parsed, parsedGroup, volume);
}

AudioSource* AudioController::PlayRandomSound(const std::vector<SoundEnum>& sounds,
                                              AudioGroupEnum group, float volume) {
  // Besides having nothing to play, an empty list would give the distribution below a range from 0
  // to -1, which it does not allow.
  if (sounds.empty()) return emptyAS_.Get();
  int index = std::uniform_int_distribution<int>(0, static_cast<int>(sounds.size()) - 1)(
      PresentationRandom());
  return PlaySound(sounds[static_cast<size_t>(index)], group, volume);
}

AudioSource* AudioController::PlaySound(std::shared_ptr<const AudioClip> clip,
                                        AudioGroupEnum group, float volume) {
  // The comparison is strict: with the save loaded in frame 100, sounds are heard from frame 101
  // on, and requests made during frame 100 are dropped.
  isSaveLoaded_ = saveLoadedFrame_ >= 0 && platform::Time::frameCount() > saveLoadedFrame_;
  const AudioMixerGroup* mixerGroup = Group(group);
  // The negated comparison refuses a NaN volume along with zero and negative ones.
  if (!clip || !(volume > 0) || !isSaveLoaded_ || mixerGroup == nullptr) return emptyAS_.Get();
  // Players are taken from the pool first, then from the spares, and only then created, so a new
  // object appears only when both rings have no live player left.
  platform::GameObject* player = tempAudioPool_.PopLive();
  if (player == nullptr) {
    // A spare stands in for a new player: its source goes back to a new one's settings.
    player = spareAudioPlayers_.PopLive();
    if (player != nullptr) {
      if (AudioSource* spare = player->GetComponent<AudioSource>()) {
        spare->pitch = 1;
        spare->playOnAwake = false;
      }
    }
  }
  if (player == nullptr) {
    player = platform::GameObject::Create("Temp Audio Player");
    player->SetTag(std::string(TEMP_AUDIO_TAG));
  }
  // Named after its clip; a pooled player that played the same clip keeps its name as it is.
  constexpr std::string_view kPrefix = "Temp Audio Player (";
  const std::string& was = player->name();
  // Compares piece by piece instead of building the wanted name. For "Hit1" the length must be 19
  // + 4 + 1 = 24 before the prefix, bracket and clip name are looked at.
  const bool named = was.size() == kPrefix.size() + clip->name.size() + 1 &&
                     was.starts_with(kPrefix) && was.ends_with(')') &&
                     was.compare(kPrefix.size(), clip->name.size(), clip->name) == 0;
  if (!named) {
    // Built in kept storage: a pooled player's renaming allocates nothing once names have grown.
    nameScratch_.assign(kPrefix).append(clip->name).append(")");
    player->AssignName(nameScratch_);
  }
  player->SetActive(true);
  AudioSource* source = player->GetComponent<AudioSource>();
  if (source == nullptr) source = player->AddComponent<AudioSource>();
  // The clip is moved only here because the naming above still reads it.
  source->clip = std::move(clip);
  source->volume = volume;
  source->loop = false;
  source->outputAudioMixerGroup = mixerGroup;
  source->mixer = &mixer;
  source->Play();
  ++soundsPlayed_;
  // The -1 marks a player that Update has not looked at yet.
  busy_.push_back({source, player, -1});
  nextBusyCheck_ = -1;  // its first look is at the next Update
  return source;
}

void AudioController::PlayerRing::Push(platform::GameObject* player) {
  // Also true for a ring without slots, so the remainder below is never taken by zero.
  if (count_ == slots_.size()) {
    // Grown by doubling, the oldest first again.
    std::vector<platform::Handle<platform::GameObject>> grown(std::max<size_t>(8, 2 * count_));
    // Positions depend on the slot count, so the entries are laid out afresh. With 8 full slots
    // and the head at 3, slot 3 moves to 0 and slot 2 to 7.
    for (size_t i = 0; i < count_; ++i) grown[i] = slots_[(head_ + i) % slots_.size()];
    slots_ = std::move(grown);
    head_ = 0;
  }
  slots_[(head_ + count_) % slots_.size()] = player;
  ++count_;
}

// Takes players in the order they were pushed. Those destroyed while waiting are dropped on the
// way, so null means that no live one was left.
platform::GameObject* AudioController::PlayerRing::PopLive() {
  while (count_ > 0) {
    platform::Handle<platform::GameObject> oldest = slots_[head_];
    slots_[head_] = {};
    head_ = (head_ + 1) % slots_.size();
    --count_;
    if (platform::GameObject* player = oldest.Get()) return player;
  }
  return nullptr;
}

void AudioController::PlayerRing::DestroyAll() {
  while (platform::GameObject* player = PopLive()) platform::GameObject::Destroy(player);
}

void AudioController::SetGroupDb(AudioGroupEnum group, float db) {
  mixer.SetFloat(GroupParameter(group), db);
}

void AudioController::SetMixerGroupVolume(float value, AudioGroupEnum group) {
  SetGroupDb(group, GetVolumeFromFloat(value));
}

void AudioController::SetMixerGroupVolumeFromInt(int value, AudioGroupEnum group) {
  SetGroupDb(group, GetVolumeFromInt(value));
}

// Takes decibels, unlike the effects and music setters, which take an option from 0 to 1.
void AudioController::SetMasterVolume(float db) {
  mixer.SetFloat("MasterVolume", std::clamp(db, MIN_DB, MAX_DB));
}

void AudioController::SetEffectsVolume(float value) {
  // The option is stored first because mixer fades aim at it and settle on it. A fade already
  // running goes on writing its own level and takes up the new option when it ends.
  optionVolume = value;
  SetMixerGroupVolume(value, AudioGroupEnum::SoundEffects);
  SetMixerGroupVolume(value, AudioGroupEnum::DungeonSoundEffects);
  SetMixerGroupVolume(value, AudioGroupEnum::Special);
}

void AudioController::SetMusicVolume(float value) {
  optionMusic = value;
  SetMixerGroupVolume(value, AudioGroupEnum::Music);
  SetMixerGroupVolume(value, AudioGroupEnum::DungeonMusic);
  if (value != 0) {
    // Does nothing to a track that is already playing, so moving the volume between two audible
    // values does not restart the music. At 0 the sources are dropped, and a later value above it
    // loads them again.
    PlayMusic(isDungeonOn_ ? MusicEnum::ClanDungeonMusic : MusicEnum::MainMusic, true);
  } else {
    StopAllMusic(false);
  }
}

void AudioController::SetVolumeFromOptions() {
  SetEffectsVolume(optionVolume);
  SetMusicVolume(optionMusic);
}

void AudioController::SetHelperMixerVolume() {
  int heroes = environment.heroesWithLevel ? environment.heroesWithLevel() : 0;
  // More levelled heroes make the helpers quieter: 7 give -2 dB and 35 give -10.
  mixer.SetFloat("HelpersVolume", static_cast<float>(heroes) / -3.5f);
}

void AudioController::MuteMixer(AudioGroupEnum group) { SetGroupDb(group, MUTE_DB); }

void AudioController::SoloSpecialMixer() {
  // Both fades end first; otherwise the next Update would raise the groups muted below.
  sfxFade_.active = false;
  musicMixerFade_.active = false;
  MuteMixer(AudioGroupEnum::Music);
  MuteMixer(AudioGroupEnum::SoundEffects);
}

void AudioController::StartMixerFade(MixerFade& fade, float target) {
  // A target at or below MUTE_DB gets a step of 0, so the fade runs its time without leaving
  // MUTE_DB.
  float distance = target <= MUTE_DB ? 0.0f : target + 80.0f;
  fade.active = true;
  fade.level = MUTE_DB;
  fade.remaining = MUSIC_FADE;
  fade.step = distance / MUSIC_FADE;
}

void AudioController::StepMixerFade(MixerFade& fade, AudioGroupEnum a, AudioGroupEnum b,
                                    float option, float dt) {
  if (!fade.active) return;
  // The step that uses up the remaining time still writes a faded level, which may miss the target
  // by part of a frame. The next call then sets both groups from the option as it stands at that
  // moment, so a change made during the fade counts.
  if (fade.remaining > 0) {
    fade.level += fade.step * dt;
    fade.remaining -= dt;
    SetGroupDb(a, fade.level);
    SetGroupDb(b, fade.level);
    return;
  }
  fade.active = false;
  SetMixerGroupVolume(option, a);
  SetMixerGroupVolume(option, b);
}

void AudioController::UnSoloSpecialFade() {
  StartMixerFade(sfxFade_, GetVolumeFromFloat(optionVolume));
  StartMixerFade(musicMixerFade_, GetVolumeFromFloat(optionMusic));
  SetHelperMixerVolume();
}

void AudioController::DungeonSoundOn() {
  // SetMusicVolume reads this to choose the track it starts, so it has to change together with the
  // music.
  isDungeonOn_ = true;
  mixer.SetFloat("MainVolume", MUTE_DB);
  mixer.SetFloat("DungeonVolume", 0);
  StartMixerFade(sfxFade_, GetVolumeFromFloat(optionVolume));
  StartMixerFade(musicMixerFade_, GetVolumeFromFloat(optionMusic));
  PlayMusic(MusicEnum::ClanDungeonMusic, false);
  StopMusic(MusicEnum::MainMusic, false);
}

void AudioController::MainGameSoundOn() {
  isDungeonOn_ = false;
  mixer.SetFloat("MainVolume", 0);
  mixer.SetFloat("DungeonVolume", MUTE_DB);
  StartMixerFade(sfxFade_, GetVolumeFromFloat(optionVolume));
  StartMixerFade(musicMixerFade_, GetVolumeFromFloat(optionMusic));
  PlayMusic(MusicEnum::MainMusic, false);
  StopMusic(MusicEnum::ClanDungeonMusic, false);
}

void AudioController::MainGameSoundOnNoFade() {
  isDungeonOn_ = false;
  mixer.SetFloat("MainVolume", 0);
  mixer.SetFloat("DungeonVolume", MUTE_DB);
  // A fade left active would overwrite the volumes set below in the next Update.
  sfxFade_.active = false;
  musicMixerFade_.active = false;
  SetMixerGroupVolume(optionVolume, AudioGroupEnum::SoundEffects);
  SetMixerGroupVolume(optionVolume, AudioGroupEnum::DungeonSoundEffects);
  SetMixerGroupVolume(optionMusic, AudioGroupEnum::Music);
  SetMixerGroupVolume(optionMusic, AudioGroupEnum::DungeonMusic);
  PlayMusic(MusicEnum::MainMusic, false);
  StopMusic(MusicEnum::ClanDungeonMusic, false);
}

// The mode is read when a track is loaded. One that is already loaded keeps its clip, so a change
// of mode is heard only after the track was stopped and is played again.
std::string AudioController::MusicPath(MusicEnum music) const {
  bool challenge = environment.isChallengeMode && environment.isChallengeMode();
  return "audio/music/" + std::string(challenge ? "CT" : "") + std::string(EnumName(music));
}

AudioSource* AudioController::MusicSource(MusicEnum music) const {
  auto it = allMusic_.find(music);
  return it == allMusic_.end() ? nullptr : it->second.Get();
}

AudioSource* AudioController::LoadMusic(MusicEnum music) {
  if (AudioSource* loaded = MusicSource(music)) return loaded;
  auto clip = clipLoader ? clipLoader(MusicPath(music)) : nullptr;
  platform::GameObject* holder = musicAudioSourceHolder_.Get();
  if (!clip || holder == nullptr) return emptyAS_.Get();
  AudioSource* source = holder->AddComponent<AudioSource>();
  source->clip = std::move(clip);
  source->loop = true;
  source->mixer = &mixer;
  source->outputAudioMixerGroup = Group(music == MusicEnum::ClanDungeonMusic
                                            ? AudioGroupEnum::DungeonMusic
                                            : AudioGroupEnum::Music);
  // Stays disabled until PlayMusic enables it, so loading alone makes no sound.
  source->SetEnabled(false);
  allMusic_[music] = source;
  return source;
}

void AudioController::PlayMusic(MusicEnum music, bool fadeIn) {
  AudioSource* source = LoadMusic(music);
  if (source == nullptr || source == emptyAS_.Get()) {
    platform::LogError(kLog, "Could not load music clip " + std::string(EnumName(music)));
    return;
  }
  bool loaded = environment.isGameLoaded ? environment.isGameLoaded() : true;
  // Before the game is loaded the source has been prepared but stays off, and a later call starts
  // it. Without the environment's callback the game counts as loaded.
  if (!loaded || (source->enabled() && source->isPlaying())) return;
  source->SetEnabled(true);
  if (!fadeIn) {
    // A fade-in left over from an earlier start must not go on changing this source's volume.
    musicFades_.erase(music);
    source->volume = 1;
    source->Play();
    return;
  }
  // Set before Play so that the track does not start at its old volume.
  source->volume = 0;
  source->Play();
  musicFades_[music] = MusicFade{true, true, 1.0f / MUSIC_FADE, 1.0f};
}

void AudioController::StopMusic(MusicEnum music, bool fadeOut) {
  auto it = allMusic_.find(music);
  if (it == allMusic_.end()) return;
  musicFades_.erase(music);
  AudioSource* source = it->second.Get();
  // The track is forgotten at once, even when it fades out. Playing it again meanwhile creates a
  // new source, and the old one fades away on its own in musicFadeOuts_.
  allMusic_.erase(it);
  if (source == nullptr) return;
  if (fadeOut) {
    // The rate depends on the present volume, so the fade lasts MUSIC_FADE seconds from any level:
    // at half volume it falls half as fast.
    musicFadeOuts_.emplace_back(source, source->volume / MUSIC_FADE);
    return;
  }
  source->Stop();
  platform::GameObject::Destroy(source);
}

void AudioController::StopAllMusic(bool fadeOut) {
  // The keys are copied first because StopMusic erases from allMusic_, which would break a loop
  // running over it.
  std::vector<MusicEnum> loaded;
  for (const auto& [music, source] : allMusic_) loaded.push_back(music);
  for (MusicEnum music : loaded) StopMusic(music, fadeOut);
}

// Lowers the volume evenly in Update: from 0.8 over 2 seconds it falls by 0.4 a second. The shared
// empty source is left alone. With destroy set only the source is destroyed, and Update then drops
// its player from the busy list without pooling it.
void AudioController::FadeOutSound(AudioSource* source, float seconds, bool destroy) {
  if (source == nullptr || source == emptyAS_.Get()) return;
  if (!(seconds > 0) || !(source->volume > 0)) {
    // Nothing to fade over: it stops now rather than dividing by zero.
    source->loop = false;
    source->Stop();
    if (destroy) platform::GameObject::Destroy(source);
    return;
  }
  sourceFades_.push_back({source, source->volume / seconds, destroy});
}

void AudioController::SetTapBoostFireLoop(bool active) {
  // A running loop ends first in either case, so switching on twice restarts the sound and does
  // not layer it.
  if (AudioSource* loop = fireLoop_.Get()) {
    loop->loop = false;
    loop->Stop();
  }
  // The stopped player soon returns to the pool and may play another sound, so the handle must not
  // keep pointing at its source.
  fireLoop_ = {};
  if (!active) return;
  AudioSource* source = PlaySound(SoundEnum::FireSwordLoop, AudioGroupEnum::SoundEffects, 1);
  // Looping the shared empty source would change it for all its other users, so a sound that did
  // not start is not remembered.
  if (source != emptyAS_.Get()) {
    source->loop = true;
    fireLoop_ = source;
  }
}

void AudioController::OnSaveFileLoaded() {
  SetVolumeFromOptions();
  // Holds back sounds only; whether music may start is decided in PlayMusic by the environment's
  // isGameLoaded.
  saveLoadedFrame_ = platform::Time::frameCount();
}

void AudioController::OnGameLoaded(bool newGame) {
  bool challenge = environment.isChallengeMode && environment.isChallengeMode();
  // A new game outside challenge mode does not get its main music from here.
  if (!newGame || challenge) PlayMusic(MusicEnum::MainMusic, true);
  SetHelperMixerVolume();
}

void AudioController::OnRaidExistenceChanged(bool exists) {
  if (exists) {
    DungeonSoundOn();
  } else {
    MainGameSoundOn();
  }
}

void AudioController::Update() {
  const float dt = platform::Time::deltaTime();
  const double now = platform::Time::timeAsDouble();
  isSaveLoaded_ = saveLoadedFrame_ >= 0 && platform::Time::frameCount() > saveLoadedFrame_;

  StepMixerFade(sfxFade_, AudioGroupEnum::SoundEffects, AudioGroupEnum::DungeonSoundEffects,
                optionVolume, dt);
  StepMixerFade(musicMixerFade_, AudioGroupEnum::Music, AudioGroupEnum::DungeonMusic,
                optionMusic, dt);

  for (auto it = musicFades_.begin(); it != musicFades_.end();) {
    // Looked up by track in each frame, so a fade whose source was destroyed is dropped here.
    AudioSource* source = MusicSource(it->first);
    if (source == nullptr) {
      it = musicFades_.erase(it);
      continue;
    }
    if (source->volume < it->second.target) {
      // Capped at the target, so a long frame cannot overshoot; the entry itself goes one Update
      // later.
      source->volume = std::min(it->second.target, source->volume + it->second.step * dt);
      ++it;
      continue;
    }
    source->volume = it->second.target;
    it = musicFades_.erase(it);
  }
  std::erase_if(musicFadeOuts_, [&](auto& fade) {
    AudioSource* source = fade.first.Get();
    if (source == nullptr) return true;
    source->volume -= fade.second * dt;
    if (source->volume > 0) return false;
    source->Stop();
    platform::GameObject::Destroy(source);
    return true;
  });
  std::erase_if(sourceFades_, [&](SourceFade& fade) {
    AudioSource* source = fade.source.Get();
    if (source == nullptr) return true;
    if (source->volume > 0) {
      source->volume -= fade.step * dt;
      if (source->volume > 0) return false;
    }
    source->loop = false;
    source->Stop();
    if (fade.destroy) platform::GameObject::Destroy(source);
    return true;
  });

  // Temporary players go back to the pool once they stop, checked every half second. Until the
  // earliest check is due nothing is looked at (a player destroyed meanwhile leaves the list
  // then; it pools nothing either way).
  if (now < nextBusyCheck_) return;
  // Each player that stays lowers this to its own next check. With none left it stays infinite,
  // and the list is not scanned until PlaySound sets it back to -1.
  nextBusyCheck_ = std::numeric_limits<double>::infinity();
  std::erase_if(busy_, [&](Busy& busy) {
    platform::GameObject* player = busy.player.Get();
    if (player == nullptr) return true;
    AudioSource* source = busy.source.Get();
    if (source == nullptr) return true;  // its source was destroyed: not pooled
    if (busy.checkAt < 0) {
      busy.checkAt = now;  // first look one frame after it started
    }
    if (now < busy.checkAt || source->isPlaying()) {
      // Only a check that was due moves on. A sound of 0.7 seconds first looked at near 10.0 is
      // looked at again near 10.5 and 11.0, and goes back at the last of these.
      if (now >= busy.checkAt) busy.checkAt = now + CLEAN_UP_DELAY_SECS;
      nextBusyCheck_ = std::min(nextBusyCheck_, busy.checkAt);
      return false;
    }
    // A player whose tag was changed elsewhere is destroyed instead of reused.
    if (player->CompareTag(TEMP_AUDIO_TAG)) {
      // Whoever received this source may have changed its pitch or faded it, and the next sound
      // must not inherit that.
      source->pitch = 1;
      source->volume = 1;
      player->SetActive(false);
      // Past the pool's capacity a player is kept aside rather than destroyed: a burst of
      // sounds then makes no new objects once the spares have grown to it.
      (tempAudioPool_.size() < poolCapacity ? tempAudioPool_ : spareAudioPlayers_).Push(player);
    } else {
      platform::GameObject::Destroy(player);
    }
    return true;
  });
}
