#pragma once
// Plays sounds on the SDL audio device. There are no sound files: each effect name becomes a
// short tone of its own pitch, and a music name a quiet repeating four-note phrase.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace platform {
namespace sdl {
struct Core;
}  // namespace sdl

class SdlAudioSink : public AudioSink {
 public:
  SdlAudioSink();
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  bool IsOpen() const { return device_ != 0; }
  void Submit(const SoundEvent& event) override;

  // The pitch (Hz) an effect name plays at; stable per name.
  static float ToneFrequency(std::string_view name);

 private:
  struct Voice {
    float frequency = 440;
    float amplitude = 0;
    double phase = 0;
    int samplesLeft = 0;
    int samplesTotal = 0;
  };
  struct Music {
    float notes[4] = {0, 0, 0, 0};
    float amplitude = 0;
    bool loop = true;
    bool playing = false;
    double phase = 0;
    long long sample = 0;
  };

  static void Callback(void* self, uint8_t* stream, int length);
  void Mix(float* out, int frames);
  float NextMusicSample();

  const sdl::Core* sdl_ = nullptr;
  uint32_t device_ = 0;
  int rate_ = 44100;
  std::vector<Voice> voices_;
  Music music_;
};

}  // namespace platform
