#include "player/ui/MessagesAutoplay.h"

#include <algorithm>

#include "foundation/ExceptionHandlerScript.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/screens/PlayerTabScript.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/MenuBar.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(MessagesAutoplay);

std::vector<ScriptedStrategy::Turn> MessagesAutoplay::Turns() {
  return {
      {800, "messages", [this] { return MessagesTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> MessagesAutoplay::ResultFields() const {
  return {
      {1300, "messages", [this] { return MessageFields(); }},
  };
}

bool MessagesAutoplay::MessagesTurn() {
  // The offer to make an account is declined: the run plays as a guest, and the panel stood
  // over the clan's screens for minutes.
  if (ScriptedPlayerHooks::Get().declineAccountOffer(player())) return true;
  if (RateGamePanelScript* rate = OpenPanel<RateGamePanelScript>()) {
    // Five stars, then the rate button; the panel closes itself with the server's answer.
    if (rateStep_ == 0 && PressButton(HudCamera(), rate->starButtons[4].Get())) rateStep_ = 1;
    else if (rateStep_ == 1 && rate->currentStar == 5 &&
             PressButton(HudCamera(), rate->rateButton.Get())) {
      rateStep_ = 2;
    }
    return true;
  }
  rateStep_ = 0;
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (inbox == nullptr || inboxDone_) return false;
  if (inbox->collectsInFlight > 0) return true;
  if (AnnouncementPanelScript* panel = OpenPanel<AnnouncementPanelScript>()) {
    // A panel whose buttons stay out of reach is closed after a while by its close button, so
    // play goes on; one whose close no finger reaches stays and stops the run's other screens.
    if (++inboxTurns_ > kMaxWaitTurns) {
      inboxDone_ = true;
      if (!PressButton(HudCamera(), panel->smallCloseButton.Get())) {
        platform::LogError("autoplay", "The inbox's close button is out of reach");
      }
      return true;
    }
    const bool mayAnswer =
        GameFacts::Get().prestigeCount() >= ServerVarsModel::playerPollMinPrestigeCount;
    for (const auto& handle : panel->items) {
      AnnouncementListItem* item = handle.Get();
      platform::Button* collect = item ? item->collectButton.Get() : nullptr;
      if (collect == nullptr || !collect->gameObject()->activeInHierarchy()) continue;
      auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(item->info.get());
      if (poll != nullptr && !mayAnswer) continue;
      if (poll != nullptr && !poll->IsPollComplete()) {
        // The first answer of each question left unanswered.
        for (std::size_t q = 0; q < poll->Questions.size() && q < item->answerButtons.size(); ++q) {
          bool answered = false;
          for (const auto& answer : poll->Questions[q].Answers) answered = answered || answer.Selected;
          if (answered || item->answerButtons[q].empty()) continue;
          platform::Button* first = item->answerButtons[q].front().Get();
          if (BringIntoView(panel->scrollView.Get(), first ? first->transform() : nullptr)) {
            PressButton(HudCamera(), first);
          }
          return true;
        }
      }
      if (BringIntoView(panel->scrollView.Get(), collect->transform())) {
        PressButton(HudCamera(), collect);
      }
      return true;
    }
    // Nothing more to collect here: the panel closes with its close button.
    if (PressButton(HudCamera(), panel->smallCloseButton.Get())) inboxDone_ = true;
    return true;
  }
  const bool waiting = std::any_of(inbox->AllAnnouncementInfos.begin(),
                                   inbox->AllAnnouncementInfos.end(),
                                   [](const auto& info) { return info->IsActive() && info->IsCollectible(); });
  if (!waiting) return false;
  PlayerTabScript* tab = PlayerTabScript::instance();
  platform::Button* button = tab ? tab->announcementButton.Get() : nullptr;
  // The button stays shown in the tab once revealed, while the tab itself may be closed.
  if (button == nullptr || !button->gameObject()->activeSelf()) return false;
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr || !OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  if (BringIntoView(TabList(Tab::TabPlayer), button->transform())) PressButton(HudCamera(), button);
  return true;
}

std::string MessagesAutoplay::MessageFields() const {
  const DataWarehouseModel* warehouse = DataWarehouseModel::instance();
  const AnnouncementModel* inbox = AnnouncementModel::instance();
  const LocalNotificationController* notifications = LocalNotificationController::instance();
  return "\"dwQueued\":" + std::to_string(warehouse ? warehouse->queuedCount : 0) +
         ",\"dwSent\":" + std::to_string(warehouse ? warehouse->sentCount : 0) +
         ",\"dwBatches\":" + std::to_string(warehouse ? warehouse->batchCount : 0) +
         ",\"analyticsEvents\":" + std::to_string(AnalyticsController::eventsRaised) +
         ",\"notificationsScheduled\":" +
         std::to_string(notifications ? notifications->scheduledCount : 0) +
         ",\"inboxCollected\":" + std::to_string(inbox ? inbox->collectedCount : 0) +
         ",\"pollsAnswered\":" + std::to_string(inbox ? inbox->pollsAnswered : 0) +
         ",\"crashReports\":" + std::to_string(ExceptionHandlerScript::HasReported() ? 1 : 0) + ",";
}
