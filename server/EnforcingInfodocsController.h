#pragma once
// Makes a long-running game restart when the server requires documents newer than the last
// sync: after a random hidden delay a countdown notification, then a panel that restarts.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/JsonFwd.h"

class EnforcingInfodocsController : public Singleton<EnforcingInfodocsController> {
 public:
  DateTime lastInfodocsUpdate = DateTime::MaxValue;
  DateTime minimumInfodocsDate = DateTime::MinValue;
  DateTime nextForcedInfodocsUpdate = DateTime::MinValue;
  bool isRestartScheduled = false;
  platform::Handle<platform::GameObject> currentNotification;

  void UpdateMinimumInfodocsDate(const platform::Json& data);
  void SetNextEnforcedUpdate(DateTime minInfodocs);
  void CheckIfUpdateIsNeeded();
  void CreateWarningNotification();
  void CreateEnforcingPanel();

  // What the interface provides; each owner installs its own when it starts.
  struct Hooks : HookSlots<Hooks> {
    // A countdown notification with a localization key; returns its scene object.
    SKYREND_SLOT(ui, showNotificationCountdown,
                 std::function<platform::GameObject*(const std::string& key, double seconds)>) =
        [](const std::string&, double) { return nullptr; };
    // The panel factory's enforcing panel.
    SKYREND_SLOT(ui, createEnforcingInfodocWarning, std::function<void()>) = [] {};
    // Not a slot: a test's own draw of a whole number in [min, max); empty, the game's random
    // numbers.
    std::function<int(int min, int max)> randomRange;
  };
  static Hooks& hooks();

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
};
