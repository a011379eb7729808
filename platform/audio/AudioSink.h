#pragma once
// Where sounds end up: a recorder headless, the SDL device in a window.
#include <string>
#include <vector>

namespace platform {

struct SoundEvent {
  enum class Kind { Effect, MusicStart, MusicStop, MusicVolume };
  Kind kind = Kind::Effect;
  std::string name;
  float volume = 1.0f;  // already scaled by the channel volume
  bool loop = false;
  bool operator==(const SoundEvent&) const = default;
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Submit(const SoundEvent& event) = 0;
};

// Keeps every event so tests can assert what played.
class RecordingAudioSink : public AudioSink {
 public:
  void Submit(const SoundEvent& event) override { events_.push_back(event); }
  const std::vector<SoundEvent>& Events() const { return events_; }
  std::vector<std::string> EffectNames() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<SoundEvent> events_;
};

}  // namespace platform
