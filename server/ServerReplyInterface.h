#pragma once
// What the reply handler and the request open on screen: toasts, the maintenance and update
// alerts, the account-deletion warning. The interface fills these when its models start; the
// defaults do nothing (a toast reports false), as without an interface.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"

struct ServerReplyInterface : HookSlots<ServerReplyInterface> {
  std::function<bool(const std::string& message, float seconds)> showNotification =
      [](const std::string&, float) { return false; };
  std::function<void()> createMaintenanceGamePanel = [] {};
  std::function<void(const std::string& minVersion)> createUpdateGamePanel =
      [](const std::string&) {};
  std::function<void(const DateTime& endDate)> createAccountDeletionWarning = [](const DateTime&) {
  };
};
