/*
 * Asks for confirmation, then reports the player while a blocker covers the screen. The reply's
 * handler lifts the blocker, records the player as reported and tells the caller.
 */
#include "profile/ReportPlayer.h"

#include <utility>

#include "data/LocalizationModel.h"
#include "profile/ProfileAccountHooks.h"
#include "server/ServerResponse.h"
#include "server/api/ProfileAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

void ConfirmAndReportPlayer(const std::string& playerId, std::function<void()> onReported) {
  PanelModel* panels = PanelModel::instance();
  // Without a panel manager nothing is sent and `onReported` does not run.
  if (!panels) return;
  panels->CreateSmallConfirmationPanel(
      LocalizationModel::GetLocalizedString("REPORT_PLAYER"),
      LocalizationModel::GetLocalizedString("REPORT_PLAYER_DESC"),
      [playerId, onReported = std::move(onReported)](PanelScript*) {
        const int blocker = ScreenBlocker::Add(true, 0.5f);
        // The reply's handler holds its own copies, as this function's arguments may be gone by
        // then.
        ServerAPI::ReportCheater(
            playerId,
            [playerId, blocker, onReported](const ServerResponse& response) {
              // Removed before the result is looked at, so a failed report frees the screen too.
              ScreenBlocker::Remove(blocker);
              // The server keeps one report per reporter: "409" says this one was made before.
              if (!response.IsSuccess && response.ErrorCode != "409") return;
              ProfileAccountHooks::Get().addReportedPlayer(playerId);
              if (onReported) onReported();
            },
            {});
      });
}
