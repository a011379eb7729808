/*
 * Data calls are stored directly, while each dependency check gets its own thread, held in checks_
 * until WaitForDependencyChecks joins it.
 */
#include "platform/services/RecordingCrashReporter.h"

#include <utility>

#include "platform/core/Log.h"

namespace platform {

// Destroying a std::thread that is still joinable ends the program, so the checks are joined
// first.
RecordingCrashReporter::~RecordingCrashReporter() { WaitForDependencyChecks(); }

void RecordingCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  customKeys_[key] = value;
}

void RecordingCrashReporter::RecordError(const std::string& message, const std::string&) {
  LogDebug("CrashReporter", "Recorded an error report");
  errors_.push_back(message);
}

void RecordingCrashReporter::CheckDependenciesAsync(
    std::function<void(const std::string& status)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++dependencyChecks_;
  // The status is copied when the check is requested, so a later SetDependencyStatus affects only
  // later checks.
  checks_.emplace_back([done = std::move(done), status = dependencyStatus_] {
    if (done) done(status);
  });
}

std::shared_ptr<const CrashReporterApp> RecordingCrashReporter::DefaultApp() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!app_) app_ = std::make_shared<const CrashReporterApp>(CrashReporterApp{"[DEFAULT]"});
  return app_;
}

void RecordingCrashReporter::SetDependencyStatus(std::string status) {
  std::lock_guard<std::mutex> lock(mutex_);
  dependencyStatus_ = std::move(status);
}

void RecordingCrashReporter::WaitForDependencyChecks() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are taken out under the lock but joined without it, so a callback that calls
    // DefaultApp can finish instead of deadlocking.
    running.swap(checks_);
  }
  for (std::thread& check : running) {
    if (check.joinable()) check.join();
  }
}

}  // namespace platform
