/*
 * Turns requests for effects and music into SoundEvents for the one current sink, scaled by the
 * channel volumes and the mute flag. The calls share a single State built on first use, in which
 * the music name doubles as the playing flag: empty means no track. Muting leaves the stored
 * volumes alone, so unmuting brings the old music level back. Effects are dropped here while
 * muted, whereas a running track is kept and sent volume 0.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

namespace platform {
namespace {

struct State {
  std::unique_ptr<AudioSink> sink = std::make_unique<RecordingAudioSink>();
  std::string music;
  bool musicLoop = true;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  bool muted = false;
};

State& S() {
  static State state;
  return state;
}

float EffectiveMusicVolume() {
  return S().muted ? 0.0f : S().musicVolume;
}

void SubmitMusicVolume() {
  if (S().music.empty()) return;
  S().sink->Submit({SoundEvent::Kind::MusicVolume, S().music, EffectiveMusicVolume(), false});
}

}  // namespace

void Audio::SetSink(std::unique_ptr<AudioSink> sink) {
  S().sink = sink ? std::move(sink) : std::make_unique<RecordingAudioSink>();
  // The new sink has to be told of the track: it gets a MusicStart with the remembered loop flag,
  // at volume 0 while muted.
  if (!S().music.empty()) {
    S().sink->Submit(
        {SoundEvent::Kind::MusicStart, S().music, EffectiveMusicVolume(), S().musicLoop});
  }
}

// The reference lasts only until the next SetSink or Reset, which destroys the sink.
AudioSink& Audio::Sink() {
  return *S().sink;
}

RecordingAudioSink* Audio::Recorder() {
  return dynamic_cast<RecordingAudioSink*>(S().sink.get());
}

void Audio::PlaySound(std::string_view name, float volume) {
  float v = std::clamp(volume, 0.0f, 1.0f) * S().effectsVolume;
  if (S().muted || v <= 0.0f || name.empty()) return;
  S().sink->Submit({SoundEvent::Kind::Effect, std::string(name), v, false});
}

void Audio::PlayMusic(std::string_view name, bool loop) {
  if (name.empty()) return StopMusic();
  if (S().music == name) return;  // already playing: do not restart the track
  S().music = std::string(name);
  S().musicLoop = loop;
  S().sink->Submit({SoundEvent::Kind::MusicStart, S().music, EffectiveMusicVolume(), loop});
}

void Audio::StopMusic() {
  if (S().music.empty()) return;
  // Sent before the clear, since the event carries the track's name.
  S().sink->Submit({SoundEvent::Kind::MusicStop, S().music, 0.0f, false});
  S().music.clear();
}

const std::string& Audio::CurrentMusic() {
  return S().music;
}

void Audio::SetMusicVolume(float volume) {
  S().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  SubmitMusicVolume();
}

void Audio::SetEffectsVolume(float volume) {
  S().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}
float Audio::MusicVolume() {
  return S().musicVolume;
}
float Audio::EffectsVolume() {
  return S().effectsVolume;
}

void Audio::SetMuted(bool muted) {
  if (S().muted == muted) return;
  S().muted = muted;
  SubmitMusicVolume();
}

bool Audio::IsMuted() {
  return S().muted;
}

void Audio::Reset() {
  S() = State{};
}

}  // namespace platform
