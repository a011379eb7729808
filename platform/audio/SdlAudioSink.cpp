/*
 * Mixes up to 16 effect voices and one music track into mono float buffers. Submit gets the clip
 * from a cache keyed by kind and name, loading or synthesising it on a miss, and then changes the
 * voices or the music under the device lock. SDL calls Callback on its own thread, and that hands
 * the buffer to Mix, which advances the positions and lets go of finished clips. Without a device
 * no lock is taken, and Mix runs only when called directly.
 */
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
constexpr float kEffectLevel = 0.5f;
constexpr float kMusicLevel = 0.35f;

// Decays linearly so that it ends in silence.
PcmClip FallbackTone(float frequency, int rate) {
  PcmClip clip;
  clip.rate = rate;
  const int n = static_cast<int>(kEffectSeconds * static_cast<float>(rate));
  clip.samples.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float envelope = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    clip.samples[static_cast<size_t>(i)] =
        0.5f * envelope * static_cast<float>(std::sin(kTwoPi * frequency * i / rate));
  }
  return clip;
}

PcmClip FallbackPhrase(std::string_view name, int rate) {
  PcmClip clip;
  clip.rate = rate;
  const uint32_t h = Fnv1a32(name);
  const int noteSamples = static_cast<int>(kNoteSeconds * static_cast<float>(rate));
  clip.samples.resize(static_cast<size_t>(noteSamples) * 4);
  for (int note = 0; note < 4; ++note) {
    // Each note takes the hash shifted by 5 more bits, and the remainder picks one of 12
    // semitones: 0 gives 110 Hz, 11 about 208 Hz.
    float freq = 110.0f * std::pow(2.0f, static_cast<float>((h >> (note * 5)) % 12) / 12.0f);
    for (int i = 0; i < noteSamples; ++i) {
      float within = static_cast<float>(i) / static_cast<float>(noteSamples);
      clip.samples[static_cast<size_t>(note * noteSamples + i)] =
          0.15f * (1.0f - within) * static_cast<float>(std::sin(kTwoPi * freq * i / rate));
    }
  }
  return clip;
}

}  // namespace

float SdlAudioSink::ToneFrequency(std::string_view name) {
  // Two octaves of a pentatonic scale keep every fallback tone pleasant.
  static constexpr float kScale[10] = {330, 370, 415, 494, 554, 659, 740, 831, 988, 1109};
  return kScale[Fnv1a32(name) % 10];
}

SdlAudioSink::SdlAudioSink(bool openDevice) {
  if (!openDevice) return;
  sdl_ = sdl::LoadCore();
  if (sdl_ == nullptr) return;
  if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("audio", std::string("SDL audio unavailable: ") + sdl_->SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudioSink::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = sdl_->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LogWarning("audio", std::string("no audio device: ") + sdl_->SDL_GetError());
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Settled before playback starts and before the first Clip, since clips are made at this rate.
  // SDL opens a device paused, hence the next call.
  rate_ = have.freq;
  sdl_->SDL_PauseAudioDevice(device_, 0);
}

SdlAudioSink::~SdlAudioSink() {
  // Closing the device first ends the callback before the clips it reads are freed with the
  // members.
  if (device_ != 0) {
    sdl_->SDL_CloseAudioDevice(device_);
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

const PcmClip* SdlAudioSink::Clip(std::string_view kind, const std::string& name) {
  std::string key = std::string(kind) + "/" + name;
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second.get();
  std::optional<PcmClip> loaded;
  if (auto file = AudioFiles::Find(kind, name)) loaded = AudioFiles::Load(*file, rate_);
  // The fallback is stored like a loaded clip, so a missing or refused file is tried only once per
  // key.
  if (!loaded) {
    loaded = kind == "music" ? FallbackPhrase(name, rate_) : FallbackTone(ToneFrequency(name), rate_);
  }
  auto stored = std::make_unique<PcmClip>(std::move(*loaded));
  const PcmClip* clip = stored.get();
  clips_.emplace(std::move(key), std::move(stored));
  return clip;
}

void SdlAudioSink::Submit(const SoundEvent& event) {
  // Decoding happens here, on the caller's thread, before the device is locked.
  const PcmClip* clip = nullptr;
  if (event.kind == SoundEvent::Kind::Effect) clip = Clip("sounds", event.name);
  if (event.kind == SoundEvent::Kind::MusicStart) clip = Clip("music", event.name);
  // The callback cannot run while the lock is held, so it sees a voice's clip, position and gain
  // change together.
  if (device_ != 0) sdl_->SDL_LockAudioDevice(device_);
  switch (event.kind) {
    case SoundEvent::Kind::Effect: {
      // A free voice, else the one furthest through its clip gives way.
      Voice* slot = &voices_[0];
      for (Voice& v : voices_) {
        if (v.clip == nullptr) {
          slot = &v;
          break;
        }
        // Reached only while no free voice has turned up. It compares samples played, not shares:
        // a voice at 9000 gives way before one at 5000 whatever their lengths, and a tie keeps the
        // earlier slot.
        if (v.pos > slot->pos) slot = &v;
      }
      *slot = {clip, 0, kEffectLevel * std::clamp(event.volume, 0.0f, 1.0f)};
      break;
    }
    case SoundEvent::Kind::MusicStart:
      music_ = {clip, 0, kMusicLevel * std::clamp(event.volume, 0.0f, 1.0f), event.loop};
      break;
    case SoundEvent::Kind::MusicStop: music_.clip = nullptr; break;
    case SoundEvent::Kind::MusicVolume:
      // Only the gain changes, so the track plays on from where it is.
      music_.gain = kMusicLevel * std::clamp(event.volume, 0.0f, 1.0f);
      break;
  }
  if (device_ != 0) sdl_->SDL_UnlockAudioDevice(device_);
}

void SdlAudioSink::Callback(void* self, uint8_t* stream, int length) {
  // SDL counts bytes: 2048 of them are 512 mono frames.
  static_cast<SdlAudioSink*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        length / static_cast<int>(sizeof(float)));
}

void SdlAudioSink::Mix(float* out, int frames) {
  const size_t count = frames > 0 ? static_cast<size_t>(frames) : 0;
  std::fill(out, out + count, 0.0f);
  // An empty clip has to be skipped, because a loop back to position 0 would still read past its
  // end.
  if (const PcmClip* clip = music_.clip; clip != nullptr && !clip->samples.empty()) {
    const size_t n = clip->samples.size();
    for (size_t i = 0; i < count; ++i) {
      // Checked before each read, so a loop wraps in the middle of a buffer without a gap, and a
      // track that ends leaves the rest at zero.
      if (music_.pos >= n) {
        if (!music_.loop) {
          music_.clip = nullptr;
          break;
        }
        music_.pos = 0;
      }
      out[i] += music_.gain * clip->samples[music_.pos++];
    }
  }
  for (Voice& v : voices_) {
    if (v.clip == nullptr) continue;
    const size_t n = v.clip->samples.size();
    // The inner min keeps the subtraction from wrapping. With 5292 samples, position 5120 and 512
    // frames wanted, 172 are taken.
    const size_t take = std::min(count, n - std::min(n, v.pos));
    for (size_t i = 0; i < take; ++i) out[i] += v.gain * v.clip->samples[v.pos + i];
    v.pos += take;
    // Frees the slot for Submit; a voice with an empty clip also ends here, at 0 >= 0.
    if (v.pos >= n) v.clip = nullptr;
  }
  // Voices add up: 16 at full gain 0.5 plus music at 0.35 could reach 8.35, so the sum is cut to
  // the sample range.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
