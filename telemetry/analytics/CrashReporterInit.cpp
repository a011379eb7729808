#include "telemetry/analytics/CrashReporterInit.h"

#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

// Early in the loading scene, so a report of what fails there has a started reporter; the texts
// come first, as the scene always had them.
SKYREND_SCENE_COMPONENT(LoadingScene, SceneOrder::After("LocalizationModel"), CrashReporterInit);

namespace {

platform::Handle<CrashReporterInit>& Instance() {
  static platform::Handle<CrashReporterInit> instance;
  return instance;
}

}  // namespace

CrashReporterInit* CrashReporterInit::instance() { return Instance().Get(); }

void CrashReporterInit::Awake() {
  CrashReporterInit* current = instance();
  if (current != nullptr && current != this) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  Instance() = platform::Handle<CrashReporterInit>(this);
  platform::GameObject::DontDestroyOnLoad(gameObject());
  InitializeCrashReporter();
}

void CrashReporterInit::OnDestroy() {
  if (instance() == this) Instance() = {};
}

void CrashReporterInit::InitializeCrashReporter() {
  platform::ICrashReporter* reporter = &platform::Services::CrashReporter();
  std::weak_ptr<Started> started = started_;
  // The reporter answers before it is destroyed; this component may be gone by then.
  reporter->CheckDependenciesAsync([reporter, started](const std::string& status) {
    if (status == "available") {
      auto state = started.lock();
      if (!state) return;
      auto app = reporter->DefaultApp();
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->app = std::move(app);
      }
      reporter->SetCollectionEnabled(true);
      state->collecting = true;
      return;
    }
    platform::Services::Queue().Post([status] {
      platform::LogError("CrashReporter",
                         "Could not resolve all crash reporter dependencies: " + status);
    });
  });
}

std::shared_ptr<const platform::CrashReporterApp> CrashReporterInit::App() const {
  std::lock_guard<std::mutex> lock(started_->mutex);
  return started_->app;
}

bool CrashReporterInit::CollectionOn() const { return started_->collecting; }
