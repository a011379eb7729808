#pragma once
// Crash reports with custom keys.
#include <string>

namespace platform {

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void RecordError(const std::string& message, const std::string& stackTrace) = 0;
};

}  // namespace platform
