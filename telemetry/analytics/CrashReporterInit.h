#pragma once
// Starts the crash reporter that the exception handler writes to, once per run: the first one
// made keeps its object across scene loads, a later one removes its own. The reporter's
// dependency check answers on a worker thread, which only keeps the reporter's app and switches
// collection on; any other status is logged on the main thread.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/services/ICrashReporter.h"

class CrashReporterInit final : public platform::Component {
 public:
  static CrashReporterInit* instance();
  // Starts the reporter as the first instance does, without the instance test.
  void InitializeCrashReporter();
  // What the dependency check left: the reporter's app once it is available, else none.
  std::shared_ptr<const platform::CrashReporterApp> App() const;
  bool CollectionOn() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Shared with the check's worker, which may answer after this component is gone.
  struct Started {
    mutable std::mutex mutex;
    std::shared_ptr<const platform::CrashReporterApp> app;
    std::atomic<bool> collecting{false};
  };
  std::shared_ptr<Started> started_ = std::make_shared<Started>();
};
