#pragma once
// The mixer the audio controller plays through: named groups, each under "MainVolume" (the main
// game's sound) or "DungeonVolume" (the raid's), with exposed parameters in decibels, and the
// sources that play clips into the groups. Sources hand what they play to the platform's sink
// at the gain their group gives; headless that sink is the recorder (a null device).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A loaded clip: its name (the file's) and its length.
struct AudioClip {
  std::string name;
  float seconds = 0;
};

struct AudioMixerGroup {
  std::string name;       // "SoundEffects"
  std::string parameter;  // "SoundEffectsVolume"
  std::string parent;     // "MainVolume" or "DungeonVolume"
  // Filled by the mixer that holds the group: whether it plays music, and where its two levels
  // are kept (the music's gain is asked every frame).
  bool music = false;
  const float* level = nullptr;
  const float* parentLevel = nullptr;
};

class AudioMixer {
 public:
  AudioMixer() = default;
  // Groups point into this mixer's levels.
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  static constexpr float kSilentDb = -80.0f;
  // Where the game's mixer layout is kept (built-in resources).
  static constexpr const char* kDocument = "Audio/MixerGroups";
  // The group layout of the game's mixer from its document: every AudioGroupEnum name under its
  // parent, and each parameter's starting level. A document that is missing or does not read is
  // logged and the built-in layout is used.
  void AddGameGroups();
  // The layout from a document's text; false, with the reason, when it does not read (a group
  // or parameter missing, unknown or twice, a level that is no number in -80..20 dB); then
  // nothing is added.
  bool AddGroupsFromDocument(std::string_view text, std::string* error = nullptr);
  // The layout built into the program, the same as the document's.
  void AddBuiltInGroups();

  void AddGroup(AudioMixerGroup group);
  const AudioMixerGroup* FindGroup(std::string_view name) const;
  const std::vector<AudioMixerGroup>& groups() const { return groups_; }
  // False (and nothing set) for a parameter the mixer does not expose.
  bool SetFloat(std::string_view parameter, float db);
  float GetFloat(std::string_view parameter) const;
  // The linear gain of a group: its parameter and its parent's and "MasterVolume", with the
  // loudest level of the volume scale (-5 dB) as full gain; -80 dB anywhere is silence.
  float GroupGain(const AudioMixerGroup* group) const;

  // The output configuration changed (a device came or went).
  platform::Event<> outputChanged;

 private:
  std::vector<AudioMixerGroup> groups_;
  // Map nodes stay where they are, so groups point at their levels.
  std::map<std::string, float, std::less<>> parameters_;
  mutable const float* master_ = nullptr;
};

class AudioSource : public platform::Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  const AudioMixerGroup* outputAudioMixerGroup = nullptr;
  AudioMixer* mixer = nullptr;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

 protected:
  void Update() override;
  void OnDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
  float time_ = 0;
};
