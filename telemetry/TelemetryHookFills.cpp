// What the folders below ask of telemetry: the session id and stored stage of every request,
// the download of server progress, the shop-tab count and once-per-device campaign events of the
// menu bar, the notification toggles of the options, the inbox badge and its updates, and the
// support chat's help screen and unread count. The answers hold for the whole process, so they are set once here.
#include <algorithm>

#include "foundation/EnumNames.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerTests.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/support/SupportChatController.h"
#include "ui/HudHooks.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/ServicesPanelHooks.h"

namespace {

DataWarehouseModel* Warehouse() { return DataWarehouseModel::instance(); }

int InboxCount() {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  return inbox ? inbox->GetAnnouncementNotificationCount() : 0;
}

platform::Connection InboxUpdated(std::function<void()> handler) {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  return inbox ? inbox->AnnouncementInfoUpdatedDelegate.Connect(std::move(handler))
               : platform::Connection();
}

const bool kFilled = [] {
  auto& identity = ServerRequestIdentity::Get();
  identity.currentSessionId = [] { return SessionModel::CurrentSessionId(); };
  identity.storedCurrentStage = [] { return std::max(0, SessionModel::GetCurrentStagePlayerPref()); };

  DiagnosticRegistrationHooks::Get().dataWarehouseEventsForDownloadProgress = [] {
    DataWarehouseModel* model = Warehouse();
    return model ? model->GetDataWarehouseEventsForDownloadProgress() : platform::Json::array();
  };

  auto& menu = MenuBarHooks::Get();
  menu.countShopTabOpening = [] {
    if (DataWarehouseModel* model = Warehouse()) model->IncrementOpenShopTabEvent();
  };
  menu.logUniqueCampaignEvent = [](const std::string& name) {
    const AnalyticEvent event = ParseEnum<AnalyticEvent>(name, true, false, AnalyticEvent::BM3);
    if (EnumName(event) == name) AnalyticsController::LogUniqueCampaignEvent(event);
  };

  OptionsMenuHooks::Get().addLocalNotificationToggleEvent = [](LocalNotificationType type,
                                                               bool enabled) {
    if (DataWarehouseModel* model = Warehouse()) model->AddLocalNotificationToggleEvent(type, enabled);
  };

  auto& hud = HudHooks::Get();
  hud.announcementNotificationCount = InboxCount;
  hud.connectAnnouncementInfoUpdated = InboxUpdated;

  // The help screen carries the player's identifying fields; the support entry shows the unread
  // replies.
  auto& services = ServicesPanelHooks::Get();
  services.showFAQ = [] {
    SupportChatController* chat = SupportChatController::instance();
    return chat != nullptr && chat->ShowFAQ();
  };
  services.supportUnreadCount = [] {
    SupportChatController* chat = SupportChatController::instance();
    return chat ? chat->NumUnreadSupportMessages() : 0;
  };
  services.connectSupportUnreadChanged = [](std::function<void(int)> changed) {
    SupportChatController* chat = SupportChatController::instance();
    return chat ? chat->NumUnreadSupportMessagesChangedDelegate.Connect(std::move(changed))
                : platform::Connection();
  };
  return true;
}();

}  // namespace
