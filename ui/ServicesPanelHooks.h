#pragma once
// What the services and media panels ask of the subsystems above the interface: the device
// check, the support chat's help screen, and the panels that telemetry and the accounts own.
// An empty panel slot means its owner is absent, and the entry that would open it is not shown.
#include <functional>

#include "platform/core/Event.h"

#include "foundation/HookSlots.h"
#include "platform/services/Services.h"

struct ServicesPanelHooks : HookSlots<ServicesPanelHooks> {
  // Google Play Games for PC, where the support chat has no in-game help screen: the build's
  // device check.
  SKYREND_SLOT(startup, isGooglePlayGamesPC, std::function<bool()>) = [] { return false; };
  // Opens the support chat's help screen; false when none can be shown on this device.
  SKYREND_SLOT(telemetry, showFAQ, std::function<bool()>) = [] {
    return platform::Services::SupportChat().Show();
  };
  // The support chat's unread replies, for the support entry's badge, and `changed` connected to
  // their count.
  SKYREND_SLOT(telemetry, supportUnreadCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(telemetry, connectSupportUnreadChanged,
               std::function<platform::Connection(std::function<void(int)> changed)>) =
      [](std::function<void(int)>) { return platform::Connection(); };
  // Telemetry: the update history and the rating prompt.
  SKYREND_SLOT(telemetry, createUpdateHistoryPanel, std::function<void()>);
  SKYREND_SLOT(telemetry, createRateGamePanel, std::function<void()>);
  // Accounts: the last confirmation before a deletion is scheduled, whose confirm runs `confirm`.
  SKYREND_SLOT(startup, createLastChanceAccountDeletionPanel,
               std::function<void(std::function<void()> confirm)>);
};
