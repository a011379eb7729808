#include "platform/services/RecordingCrashReporter.h"

#include "platform/core/Log.h"

namespace platform {

void RecordingCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  customKeys_[key] = value;
}

void RecordingCrashReporter::RecordError(const std::string& message, const std::string&) {
  LogDebug("CrashReporter", "Recorded an error report");
  errors_.push_back(message);
}

}  // namespace platform
