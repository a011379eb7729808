#pragma once
// Crash reports with custom keys.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The reporter platform's default app, which a started reporter reports under.
struct CrashReporterApp {
  std::string name;
};

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void RecordError(const std::string& message, const std::string& stackTrace) = 0;
  // Checks and fixes what the reporter needs; `done` gets the status ("available" when it can
  // run) on a worker thread. DefaultApp and SetCollectionEnabled may be called from there.
  virtual void CheckDependenciesAsync(std::function<void(const std::string& status)> done) = 0;
  virtual std::shared_ptr<const CrashReporterApp> DefaultApp() = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace platform
