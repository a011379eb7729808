#include "platform/audio/SdlAudioSink.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kEffectSeconds = 0.12f;
constexpr float kNoteSeconds = 0.4f;
constexpr size_t kMaxVoices = 16;

}  // namespace

float SdlAudioSink::ToneFrequency(std::string_view name) {
  // Two octaves of a pentatonic scale keep every effect pleasant.
  static constexpr float kScale[10] = {330, 370, 415, 494, 554, 659, 740, 831, 988, 1109};
  return kScale[Fnv1a32(name) % 10];
}

SdlAudioSink::SdlAudioSink() : sdl_(sdl::LoadCore()) {
  if (sdl_ == nullptr) return;
  if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("audio", std::string("SDL audio unavailable: ") + sdl_->SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioSink::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = sdl_->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LogWarning("audio", std::string("no audio device: ") + sdl_->SDL_GetError());
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
  sdl_->SDL_PauseAudioDevice(device_, 0);
}

SdlAudioSink::~SdlAudioSink() {
  if (device_ != 0) {
    sdl_->SDL_CloseAudioDevice(device_);
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioSink::Submit(const SoundEvent& event) {
  if (device_ == 0) return;
  sdl_->SDL_LockAudioDevice(device_);
  switch (event.kind) {
    case SoundEvent::Kind::Effect: {
      if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
      int samples = static_cast<int>(kEffectSeconds * static_cast<float>(rate_));
      voices_.push_back({ToneFrequency(event.name), 0.25f * event.volume, 0, samples, samples});
      break;
    }
    case SoundEvent::Kind::MusicStart: {
      uint32_t h = Fnv1a32(event.name);
      for (int i = 0; i < 4; ++i)
        music_.notes[i] = 110.0f * std::pow(2.0f, ((h >> (i * 5)) % 12) / 12.0f);
      music_.amplitude = 0.05f * event.volume;
      music_.loop = event.loop;
      music_.playing = true;
      music_.sample = 0;
      break;
    }
    case SoundEvent::Kind::MusicStop: music_.playing = false; break;
    case SoundEvent::Kind::MusicVolume: music_.amplitude = 0.05f * event.volume; break;
  }
  sdl_->SDL_UnlockAudioDevice(device_);
}

void SdlAudioSink::Callback(void* self, uint8_t* stream, int length) {
  static_cast<SdlAudioSink*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        length / static_cast<int>(sizeof(float)));
}

float SdlAudioSink::NextMusicSample() {
  if (!music_.playing) return 0.0f;
  long long noteSamples = static_cast<long long>(kNoteSeconds * static_cast<float>(rate_));
  long long note = music_.sample / noteSamples;
  if (note >= 4 && !music_.loop) {
    music_.playing = false;
    return 0.0f;
  }
  float freq = music_.notes[note % 4];
  music_.phase += kTwoPi * freq / rate_;
  float withinNote = static_cast<float>(music_.sample % noteSamples) / noteSamples;
  ++music_.sample;
  return music_.amplitude * std::sin(static_cast<float>(music_.phase)) * (1.0f - withinNote);
}

void SdlAudioSink::Mix(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    float sample = NextMusicSample();
    for (Voice& v : voices_) {
      if (v.samplesLeft <= 0) continue;
      float envelope = static_cast<float>(v.samplesLeft) / static_cast<float>(v.samplesTotal);
      v.phase += kTwoPi * v.frequency / rate_;
      sample += v.amplitude * envelope * std::sin(static_cast<float>(v.phase));
      --v.samplesLeft;
    }
    out[i] = std::clamp(sample, -1.0f, 1.0f);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.samplesLeft <= 0; }),
                voices_.end());
}

}  // namespace platform
