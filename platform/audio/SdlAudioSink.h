#pragma once
// Plays sounds on the SDL audio device from the build's synthesised clips (AudioFiles): each
// effect name its "sounds/" clip, a music name its "music/" clip, looped. A name without a clip
// falls back to a short tone of its own pitch (music: a quiet four-note phrase). Without a device
// nothing is heard and nothing fails. Clips are decoded on the main thread and kept for the
// sink's life, so the device's callback only reads them: it never allocates or frees.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioFiles.h"
#include "platform/audio/AudioSink.h"

namespace platform {
namespace sdl {
struct Core;
}  // namespace sdl

class SdlAudioSink : public AudioSink {
 public:
  static constexpr size_t kMaxVoices = 16;

  // Without openDevice it only mixes when asked (tests).
  explicit SdlAudioSink(bool openDevice = true);
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  bool IsOpen() const { return device_ != 0; }
  int rate() const { return rate_; }
  void Submit(const SoundEvent& event) override;
  // The device's work: fills out with the next frames of every voice and the music.
  void Mix(float* out, int frames);

  // The pitch (Hz) of a name's fallback tone; stable per name.
  static float ToneFrequency(std::string_view name);

 private:
  struct Voice {
    const PcmClip* clip = nullptr;
    size_t pos = 0;
    float gain = 0;
  };
  struct Music {
    const PcmClip* clip = nullptr;
    size_t pos = 0;
    float gain = 0;
    bool loop = true;
  };

  static void Callback(void* self, uint8_t* stream, int length);
  const PcmClip* Clip(std::string_view kind, const std::string& name);

  const sdl::Core* sdl_ = nullptr;
  uint32_t device_ = 0;
  int rate_ = 44100;
  std::array<Voice, kMaxVoices> voices_{};
  Music music_;
  std::map<std::string, std::unique_ptr<PcmClip>, std::less<>> clips_;
};

}  // namespace platform
