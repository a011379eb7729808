#pragma once
// Process-wide sound: short effects by name and one music track, with separate volumes for the
// two channels and a mute switch. Starts with a recording sink, so headless runs are silent.
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioSink.h"

namespace platform {

class Audio {
 public:
  // Replaces the sink (none restores a fresh recorder); the music playing is restarted on it.
  static void SetSink(std::unique_ptr<AudioSink> sink);
  static AudioSink& Sink();
  // The current sink when it is a recorder, else none.
  static RecordingAudioSink* Recorder();

  // volume 0..1, multiplied by the effects volume; nothing plays while muted or at volume 0.
  static void PlaySound(std::string_view name, float volume = 1.0f);
  static void PlayMusic(std::string_view name, bool loop = true);
  static void StopMusic();
  static const std::string& CurrentMusic();

  static void SetMusicVolume(float volume);
  static void SetEffectsVolume(float volume);
  static float MusicVolume();
  static float EffectsVolume();
  static void SetMuted(bool muted);
  static bool IsMuted();

  // Back to defaults: recorder, volumes 1, unmuted, no music. For tests.
  static void Reset();
};

}  // namespace platform
