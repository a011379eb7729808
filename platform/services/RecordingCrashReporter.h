#pragma once
// Desktop crash reporter: keeps keys, lines and errors; logs no values, which may carry ids.
// Its dependency check answers on a thread of its own, as a phone's does.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ICrashReporter.h"

namespace platform {

class RecordingCrashReporter : public ICrashReporter {
 public:
  ~RecordingCrashReporter() override;
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void Log(const std::string& message) override { logLines_.push_back(message); }
  void RecordError(const std::string& message, const std::string& stackTrace) override;
  void CheckDependenciesAsync(std::function<void(const std::string& status)> done) override;
  std::shared_ptr<const CrashReporterApp> DefaultApp() override;
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }

  // The status the next dependency checks answer ("available" unless a test sets another).
  void SetDependencyStatus(std::string status);
  // Waits until the dependency checks asked for so far have answered.
  void WaitForDependencyChecks();
  int dependencyChecks() const { return dependencyChecks_; }
  bool collectionEnabled() const { return collectionEnabled_; }

  const std::map<std::string, std::string>& customKeys() const { return customKeys_; }
  const std::vector<std::string>& logLines() const { return logLines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& userId() const { return userId_; }

 private:
  std::string userId_;
  std::map<std::string, std::string> customKeys_;
  std::vector<std::string> logLines_;
  std::vector<std::string> errors_;
  std::mutex mutex_;  // the status, the app and the checks' threads
  std::string dependencyStatus_ = "available";
  std::shared_ptr<const CrashReporterApp> app_;
  std::vector<std::thread> checks_;
  int dependencyChecks_ = 0;
  std::atomic<bool> collectionEnabled_{false};
};

}  // namespace platform
