#pragma once
// The one player of every sound effect and of the play scene's music. Sounds go into the groups
// of the mixer, whose levels follow the player's two volume options; short sounds reuse a small
// pool of temporary players, clips are cached by sound, each music track keeps one looping
// source, the raid's sound replaces the main game's while a raid fight is on, and a celebration
// can leave only the Special group audible.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "presentation/audio/AudioMixer.h"
#include "presentation/audio/AudioTypes.h"

namespace platform {
class GameObject;
}

class AudioController : public Singleton<AudioController> {
 public:
  static constexpr float MUTE_DB = -80.0f;
  static constexpr float MIN_DB = -30.0f;
  static constexpr float MAX_DB = -5.0f;
  static constexpr float DB_STEP = 10.0f;
  static constexpr float MUSIC_FADE = 1.5f;
  static constexpr float CLEAN_UP_DELAY_SECS = 0.5f;
  static constexpr size_t poolCapacity = 15;
  static constexpr std::string_view TEMP_AUDIO_TAG = "TempAudio";

  // Finds a clip by its resource path ("audio/sounds/Hit1"); null when there is none.
  using ClipLoader = std::function<std::shared_ptr<const AudioClip>(const std::string& path)>;
  // The built-in clips: a sound file under the resources when there is one, else the platform's
  // own voice for a known name (the SDL sink gives each name its tone).
  static std::shared_ptr<const AudioClip> LoadBuiltInClip(const std::string& path);

  // What the controller reads from the game around it; filled by the play scene's wiring.
  struct Environment {
    std::function<bool()> isGameLoaded = [] { return true; };
    std::function<bool()> isChallengeMode = [] { return false; };
    std::function<int()> heroesWithLevel = [] { return 0; };
  };

  AudioController() { mixer.AddGameGroups(); }

  AudioMixer mixer;
  ClipLoader clipLoader = LoadBuiltInClip;
  Environment environment;
  float optionVolume = 1;  // the effects slider, 0..1
  float optionMusic = 1;   // the music slider, 0..1

  // The mapping of the volume sliders: below 0.01 silent, else 25 x value - 30 dB.
  static float GetVolumeFromFloat(float value);
  static float GetVolumeFromInt(int value);

  // Plays a sound; the returned source is the idle one when nothing plays.
  AudioSource* PlaySound(SoundEnum sound, AudioGroupEnum group, float volume);
  AudioSource* PlaySound(std::shared_ptr<const AudioClip> clip, AudioGroupEnum group,
                         float volume);
  // By name, for callers below this layer; an unknown name plays nothing.
  AudioSource* PlaySoundNamed(std::string_view sound, std::string_view group, float volume);
  AudioSource* PlayRandomSound(const std::vector<SoundEnum>& sounds, AudioGroupEnum group,
                               float volume);
  std::shared_ptr<const AudioClip> LoadSoundFromEnum(SoundEnum sound);
  void UnloadSound(SoundEnum sound);
  // Sounds looked up so far, those without a clip included.
  size_t cachedClipCount() const { return preloadedSound_.size(); }

  void SetEffectsVolume(float value);
  void SetMusicVolume(float value);
  void SetVolumeFromOptions();
  void SetMixerGroupVolume(float value, AudioGroupEnum group);
  void SetMixerGroupVolumeFromInt(int value, AudioGroupEnum group);
  void SetMasterVolume(float db);
  void SetHelperMixerVolume();
  void MuteMixer(AudioGroupEnum group);
  void SoloSpecialMixer();
  void UnSoloSpecialFade();
  void DungeonSoundOn();
  void MainGameSoundOn();
  void MainGameSoundOnNoFade();
  bool isDungeonOn() const { return isDungeonOn_; }

  AudioSource* LoadMusic(MusicEnum music);
  void PlayMusic(MusicEnum music, bool fadeIn);
  void StopMusic(MusicEnum music, bool fadeOut);
  void StopAllMusic(bool fadeOut);
  AudioSource* MusicSource(MusicEnum music) const;

  // Fades one source out over seconds (0: at once), then stops it; with destroy it goes.
  void FadeOutSound(AudioSource* source, float seconds, bool destroy);

  // The tap boost's fire loop: starts on Active, stops on cooldown.
  void SetTapBoostFireLoop(bool active);
  // The save has loaded: effects may play from the next frame on.
  void OnSaveFileLoaded();
  // The game has loaded: the main track starts (not on a new game, whose intro has its own).
  void OnGameLoaded(bool newGame);
  // A raid fight made (true) or cleaned up.
  void OnRaidExistenceChanged(bool exists);

  AudioSource* emptySource() const { return emptyAS_.Get(); }
  size_t idlePlayerCount() const { return tempAudioPool_.size(); }
  // Stopped players past the idle pool's capacity, kept switched off for the next burst of
  // sounds instead of being destroyed and made again.
  size_t sparePlayerCount() const { return spareAudioPlayers_.size(); }
  size_t busyPlayerCount() const { return busy_.size(); }
  // Sounds that have started playing, for the scripted player's line.
  int soundsPlayed() const { return soundsPlayed_; }
  bool isSaveLoaded() const { return isSaveLoaded_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A first-in-first-out ring of players that grows to its largest use and is then reused, so
  // taking and returning players allocates nothing.
  class PlayerRing {
   public:
    void Push(platform::GameObject* player);
    platform::GameObject* PopLive();  // the oldest that still exists; null when none
    size_t size() const { return count_; }
    void DestroyAll();

   private:
    std::vector<platform::Handle<platform::GameObject>> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
  };
  struct Busy {
    platform::Handle<AudioSource> source;
    platform::Handle<platform::GameObject> player;
    double checkAt = 0;
  };
  struct SourceFade {
    platform::Handle<AudioSource> source;
    float step = 0;  // volume per second
    bool destroy = false;
  };
  struct MusicFade {
    bool active = false;
    bool in = true;
    float step = 0;
    float target = 1;
  };
  struct MixerFade {
    bool active = false;
    float level = MUTE_DB;
    float step = 0;
    float remaining = 0;
  };

  const AudioMixerGroup* Group(AudioGroupEnum group) const;
  void SetGroupDb(AudioGroupEnum group, float db);
  void StartMixerFade(MixerFade& fade, float target);
  void StepMixerFade(MixerFade& fade, AudioGroupEnum a, AudioGroupEnum b, float option,
                     float dt);
  std::string MusicPath(MusicEnum music) const;

  std::map<AudioGroupEnum, const AudioMixerGroup*> parsedAudioGroupPairs_;
  std::map<SoundEnum, std::shared_ptr<const AudioClip>> preloadedSound_;
  PlayerRing tempAudioPool_;
  PlayerRing spareAudioPlayers_;
  std::string nameScratch_;
  std::vector<Busy> busy_;
  double nextBusyCheck_ = -1;  // the earliest checkAt in busy_
  std::vector<SourceFade> sourceFades_;
  platform::Handle<AudioSource> emptyAS_;
  platform::Handle<platform::GameObject> musicAudioSourceHolder_;
  std::map<MusicEnum, platform::Handle<AudioSource>> allMusic_;
  std::map<MusicEnum, MusicFade> musicFades_;
  std::vector<std::pair<platform::Handle<AudioSource>, float>> musicFadeOuts_;
  MixerFade sfxFade_;
  MixerFade musicMixerFade_;
  platform::Handle<AudioSource> fireLoop_;
  bool isSaveLoaded_ = false;
  int64_t saveLoadedFrame_ = -1;
  bool isDungeonOn_ = false;
  int soundsPlayed_ = 0;
};
