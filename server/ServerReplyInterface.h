#pragma once
// What the reply handler, the request and the server variables open on screen: toasts, the
// maintenance and update alerts, the account-deletion warning. The defaults do nothing (a toast
// reports false), as without an interface.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"

struct ServerReplyInterface : HookSlots<ServerReplyInterface> {
  SKYREND_SLOT(ui, showNotification,
               std::function<bool(const std::string& message, float seconds)>) =
      [](const std::string&, float) { return false; };
  SKYREND_SLOT(ui, createMaintenanceGamePanel, std::function<void()>) = [] {};
  // The update panel that cannot be closed; its confirm action is
  // ServerVarsModel::DownloadNewVersionHandler.
  SKYREND_SLOT(ui, createUpdateGamePanel, std::function<void(const std::string& minVersion)>) =
      [](const std::string&) {};
  SKYREND_SLOT(startup, createAccountDeletionWarning,
               std::function<void(const DateTime& endDate)>) = [](const DateTime&) {};
};
