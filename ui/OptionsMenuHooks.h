#pragma once
// What the options menu needs of models that other folders build: the account flows and support
// code, and the analytics queue. Each owner fills its slot; the defaults stand for "owner
// absent": the panel is not available (logged, nothing opens), no support code, nothing queued.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "ui/LocalNotificationSwitches.h"

struct OptionsMenuHooks : HookSlots<OptionsMenuHooks> {
  using Action = std::function<void()>;
  static void Missing(const char* what);

  // The account model's create, verify or details panel, as the account status asks;
  // `prompted` false: the player asked for it.
  SKYREND_SLOT(startup, showAccountPanel, std::function<void(bool prompted)>) = [](bool) {
    Missing("the account panel");
  };
  SKYREND_SLOT(startup, supportCode, std::function<std::string()>) = [] { return std::string(); };
  // The analytics queue's record of a notification kind switched on or off.
  SKYREND_SLOT(telemetry, addLocalNotificationToggleEvent,
               std::function<void(LocalNotificationType type, bool enabled)>) =
      [](LocalNotificationType, bool) {};
};
