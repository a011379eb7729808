#pragma once
// Desktop crash reporter: keeps keys, lines and errors; logs no values, which may carry ids.
#include <map>
#include <string>
#include <vector>

#include "platform/services/ICrashReporter.h"

namespace platform {

class RecordingCrashReporter : public ICrashReporter {
 public:
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void Log(const std::string& message) override { logLines_.push_back(message); }
  void RecordError(const std::string& message, const std::string& stackTrace) override;

  const std::map<std::string, std::string>& customKeys() const { return customKeys_; }
  const std::vector<std::string>& logLines() const { return logLines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& userId() const { return userId_; }

 private:
  std::string userId_;
  std::map<std::string, std::string> customKeys_;
  std::vector<std::string> logLines_;
  std::vector<std::string> errors_;
};

}  // namespace platform
