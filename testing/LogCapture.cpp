/*
 * Copies each record its sink receives into entries_ and answers queries by scanning that list.
 */
#include "testing/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
  platform::Log::SetStderrEnabled(false);
  sinkId_ = platform::Log::AddSink([this](const platform::LogRecord& r) {
    entries_.push_back({r.level, std::string(r.category), std::string(r.message)});
  });
}

LogCapture::~LogCapture() {
  // The sink's lambda holds this, so it is removed before entries_ is destroyed; a later record
  // would otherwise write into freed memory.
  platform::Log::RemoveSink(sinkId_);
  platform::Log::SetStderrEnabled(true);
}

int LogCapture::Count(platform::LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
