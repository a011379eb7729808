#include "platform/audio/AudioSink.h"

namespace platform {

void RecordingAudioSink::Submit(const SoundEvent& event) {
  ++total_;
  if (events_.size() >= kMaxEvents) {
    // Drop the older half at once so recording stays cheap per event.
    events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
  }
  events_.push_back(event);
}

std::vector<std::string> RecordingAudioSink::EffectNames() const {
  std::vector<std::string> names;
  for (const SoundEvent& e : events_) {
    if (e.kind == SoundEvent::Kind::Effect) names.push_back(e.name);
  }
  return names;
}

}  // namespace platform
