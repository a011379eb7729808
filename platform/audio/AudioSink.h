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

// Keeps the events so tests can assert what played; a long headless run keeps only the latest
// kMaxEvents.
class RecordingAudioSink : public AudioSink {
 public:
  static constexpr size_t kMaxEvents = 4096;

  void Submit(const SoundEvent& event) override;
  const std::vector<SoundEvent>& Events() const { return events_; }
  std::vector<std::string> EffectNames() const;
  void Clear() { events_.clear(); }
  // Every event ever submitted, dropped ones included.
  size_t TotalSubmitted() const { return total_; }

 private:
  std::vector<SoundEvent> events_;
  size_t total_ = 0;
};

}  // namespace platform
