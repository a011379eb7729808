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
  std::function<void(bool prompted)> showAccountPanel = [](bool) { Missing("the account panel"); };
  std::function<std::string()> supportCode = [] { return std::string(); };
  // The analytics queue's record of a notification kind switched on or off.
  std::function<void(LocalNotificationType type, bool enabled)> addLocalNotificationToggleEvent =
      [](LocalNotificationType, bool) {};
};
