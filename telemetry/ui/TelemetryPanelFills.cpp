// The panels the folders below open through their slots: the rating prompt, the update history,
// the inbox, the new-content panel and the start-up message.
#include "server/ServerVarHooks.h"
#include "telemetry/support/NewContentPanelController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/DeepLinkHooks.h"
#include "ui/HudHooks.h"
#include "ui/NewContentPanelHooks.h"
#include "ui/PanelModel.h"
#include "ui/ServicesPanelHooks.h"

namespace {

// The rating prompt waits until every tutorial is done.
bool OpenRateGamePanelAfterTutorials() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return false;
  panels->CreatePanelAfterTutorials([] { PanelFactory::CreateRateGamePanel(); });
  return true;
}

const bool kFilled = [] {
  auto& services = ServicesPanelHooks::Get();
  services.createUpdateHistoryPanel = [] { PanelFactory::CreateUpdateHistoryPanel(); };
  services.createRateGamePanel = [] { PanelFactory::CreateRateGamePanel(); };

  auto& hud = HudHooks::Get();
  hud.createRateGamePanel = OpenRateGamePanelAfterTutorials;
  hud.createAnnouncementPanel = [] { PanelFactory::CreateAnnouncementPanel(); };

  auto& news = NewContentPanelHooks::Get();
  news.shouldShowNewContentPanel = [] {
    const NewContentPanelController* controller = NewContentPanelController::instance();
    return controller && controller->ShouldShowNewContentPanel();
  };
  news.initNewContentPanel = InitNewContentPanel;
  news.notifyNewContentPanelDisplayed = [] {
    if (auto* controller = NewContentPanelController::instance()) {
      controller->NotifyNewContentPanelDisplayed();
    }
  };

  auto& links = DeepLinkHooks::Get();
  links.isAnnouncementPanelOpen = [] { return AnnouncementPanelScript::IsOpen(); };
  links.openAnnouncementPanel = [] { PanelFactory::CreateAnnouncementPanel(); };

  // The game's own message at load: it waits its turn among the panels.
  ServerVarHooks::Get().createStartupMessagePanel = [] {
    if (PanelModel::instance() == nullptr) return false;
    PanelModel::OpenInTurn([] { PanelFactory::CreateStartupMessagePanel(); });
    return true;
  };
  return true;
}();

}  // namespace
