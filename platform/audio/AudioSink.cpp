#include "platform/audio/AudioSink.h"

namespace platform {

std::vector<std::string> RecordingAudioSink::EffectNames() const {
  std::vector<std::string> names;
  for (const SoundEvent& e : events_) {
    if (e.kind == SoundEvent::Kind::Effect) names.push_back(e.name);
  }
  return names;
}

}  // namespace platform
