#pragma once
// What the options menu needs of panels and models that other folders build: the language,
// services and media panels, the account flows and support code, the analytics queue and the
// device kind. Each owner fills its slot; the defaults stand for "owner absent": the panel is
// not available (logged, nothing opens), no support code, nothing queued.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "ui/LocalNotificationSwitches.h"

struct OptionsMenuHooks : HookSlots<OptionsMenuHooks> {
  using Action = std::function<void()>;
  static void Missing(const char* what);

  // The language panel; its owner also marks the current language on it.
  Action createLanguageSelectPanel = [] { Missing("the language selection panel"); };
  Action createServiceSettingsPanel = [] { Missing("the services panel"); };
  Action createMediaSettingsPanel = [] { Missing("the media panel"); };
  // The account model's create, verify or details panel, as the account status asks;
  // `prompted` false: the player asked for it.
  std::function<void(bool prompted)> showAccountPanel = [](bool) { Missing("the account panel"); };
  std::function<std::string()> supportCode = [] { return std::string(); };
  // The analytics queue's record of a notification kind switched on or off.
  std::function<void(LocalNotificationType type, bool enabled)> addLocalNotificationToggleEvent =
      [](LocalNotificationType, bool) {};
  // The game runs as a phone app on a computer, where it schedules no notifications.
  std::function<bool()> isGooglePlayGamesPC = [] { return false; };
};
