/*
 * Passes the analytics controller's campaign, revenue, purchase and diamond-spending events on to
 * the attribution service, and adds ad revenue and a repeating heartbeat. Awake connects the
 * handlers; campaign events, purchases, diamond sinks and heartbeats all end in LogEvent, which
 * refreshes the user id and store before sending. The support code's arrival starts the service
 * and, if the server variables enable it, the heartbeat, which a resume then re-times. SessionId
 * and lastHeartbeatTime are shared by the beats, so that a long gap between two of them opens a
 * new session.
 */
#include "telemetry/analytics/AttributionModel.h"

#include <algorithm>

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/services/Services.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "ui/AdsHooks.h"

// Hears the controller's events, which are static, so its place only follows the controller's.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AnalyticsController"), AttributionModel);

namespace {

constexpr const char* kHeartbeat = "HeartbeatLoop";

platform::IAnalytics& Service() {
  return platform::Services::Analytics(platform::AnalyticsChannel::Attribution);
}

bool InChallengeMode() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

void AttributionModel::Awake() {
  SessionId = DataWarehouseEvent::NewUuid();
  connections_.push_back(AnalyticsController::CampaignEvent().Connect(
      [this](AnalyticEvent event, const platform::Json& args) { LogEvent(event, args); }));
  connections_.push_back(AnalyticsController::CampaignUniqueEvent().Connect(
      [this](AnalyticEvent event, const platform::Json& args) { LogUniqueEvent(event, args); }));
  // Revenue does not pass through LogEvent, so the handler has to call SetupData itself.
  connections_.push_back(AnalyticsController::CampaignRevenueEvent().Connect(
      [this](const std::string& currency, double amount) {
        // The controller has applied the profit share already.
        SetupData();
        Service().LogRevenue(amount, currency, platform::Json::object());
      }));
  connections_.push_back(AnalyticsController::ResourceSinkEvent().Connect(
      [this](const std::string& type, const ZVDouble& amount, const std::string& itemType,
             const std::string& itemName) {
        ResourceSinkHandler(type, amount, itemType, itemName);
      }));
  connections_.push_back(
      AnalyticsController::IAPPurcahsedEvent().Connect([this](const IAPLogData& data) {
        // The starter bundle is told apart by its own campaign events.
        if (data.iAPItem == IAPItem::special0) return;
        LogEvent(AnalyticEvent::IAP_NO_STARTER, {{"revenue", data.revenue},
                                                 {"currencyCode", data.currencyCode},
                                                 {"iapType", data.iapType},
                                                 {"iapName", data.iapName}});
      }));
  connections_.push_back(LoadChain::GameResumed().Connect([this](float) { Resumed(); }));
  connections_.push_back(TelemetrySources::Get().connectSupportCodeSet(
      [this](const std::string& code) { SupportCodeSetHandler(code); }));
  connections_.push_back(AdsHooks::Get().connectVideoPaid(
      [this](AdsPlacement placement, const platform::AdInfo& paid) {
        VideoPaidEventHandler(placement, paid);
      }));
}

// The handlers capture this and the controller's events are static, so the connections must not
// outlive the component.
void AttributionModel::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

// JoinClan is sent as "JoinClan" in the normal mode and as "CT_JoinClan" in the challenge mode.
std::string AttributionModel::GetEventName(AnalyticEvent event) {
  return std::string(InChallengeMode() ? "CT_" : "") + std::string(EnumName(event));
}

// The mode is part of the key, so an event spent in the normal mode is still open in the challenge
// mode.
std::string AttributionModel::GetEventSaveKey(AnalyticEvent event) {
  return std::string(InChallengeMode() ? "CT_" : "") + kKeyPrefix + std::string(EnumName(event));
}

// Only "android" is split by store; any other device type name is returned unchanged.
std::string AttributionModel::GetStoreString() {
  const std::string device = ServerRequestIdentity::Get().deviceTypeName();
  if (device != "android") return device;
  const ServerVarHooks& build = ServerVarHooks::Get();
  if (build.isAmazonAppStore()) return "Amazon";
  if (build.isHuaweiBuild()) return "Huawei";
  return "PlayStore";
}

// Runs ahead of each LogEvent, so an event goes out under the support code held at that moment. A
// refused store property is logged and does not hold the event back.
void AttributionModel::SetupData() {
  Service().SetUserId(supportCode);
  if (!Service().SetGlobalProperty("Store", GetStoreString(), false)) {
    platform::LogError("AttributionModel", "The attribution service's store property was not set");
  }
}

// Campaign events without arguments arrive as a null Json, which is replaced by an empty object
// here.
void AttributionModel::LogEvent(AnalyticEvent event, const platform::Json& args) {
  SetupData();
  Service().LogEvent(GetEventName(event), args.is_object() ? args : platform::Json::object());
}

// FirstHC comes straight from the sink handler and not through the controller, so this check is
// what limits it to once per mode. The mark is stored before the event is sent, so a failed send
// is not repeated.
void AttributionModel::LogUniqueEvent(AnalyticEvent event, const platform::Json& args) {
  const std::string key = GetEventSaveKey(event);
  if (platform::Preferences::HasKey(key)) return;
  platform::Preferences::SetInt(key, 1);
  platform::Preferences::SaveSoon();
  LogEvent(event, args);
}

// Spending 50 diamonds sends HC with diamonds_spent 50 each time, and FirstHC with the same
// attributes only the first time in a mode. Other resources are ignored.
void AttributionModel::ResourceSinkHandler(const std::string& resourceType, const ZVDouble& amount,
                                           const std::string& itemType,
                                           const std::string& itemName) {
  if (resourceType != "Diamonds") return;
  const platform::Json attributes = {{"diamonds_spent", static_cast<double>(amount)},
                                     {"item_type", itemType},
                                     {"item_name", itemName}};
  LogEvent(AnalyticEvent::HC, attributes);
  LogUniqueEvent(AnalyticEvent::FirstHC, attributes);
}

void AttributionModel::SupportCodeSetHandler(const std::string& code) {
  supportCode = code;
  if (ServerRequestIdentity::Get().deviceTypeName() == "editor") return;
  // The user id and store are set before the service starts, so they are already in place when it
  // does.
  SetupData();
  Service().Start();
  if (ServerVarsModel::isHeartbeatEnabled) StartHeartbeat(0.0f);
}

// Keeps the rhythm across a pause. With an interval of 60 seconds, for example, a beat 45 seconds
// ago leaves a delay of 15, while one 90 seconds ago gives -30, which is raised to 0 and beats at
// once.
void AttributionModel::Resumed() {
  if (!ServerVarsModel::isHeartbeatEnabled || supportCode.empty()) return;
  const double since = (ZVTime::currentTimeUTC() - lastHeartbeatTime).TotalSeconds();
  StartHeartbeat(static_cast<float>(std::max(0.0, SECONDS_BETWEEN_HEARTBEATS - since)));
}

void AttributionModel::StartHeartbeat(float firstDelay) {
  // Cancelling first keeps a single timer when a resume or another support code restarts the
  // heartbeat.
  CancelInvoke(kHeartbeat);
  InvokeRepeating(kHeartbeat, firstDelay, static_cast<float>(SECONDS_BETWEEN_HEARTBEATS),
                  [this] { HeartbeatLoop(); });
}

void AttributionModel::HeartbeatLoop() {
  const DateTime now = ZVTime::currentTimeUTC();
  // MinValue means no beat has happened yet, so the first one keeps the id made in Awake. The gap
  // has to be measured before lastHeartbeatTime is overwritten, and the id renewed before sending,
  // so that the beat after a long gap already carries the new session.
  if (lastHeartbeatTime != DateTime::MinValue &&
      (now - lastHeartbeatTime).TotalSeconds() >= SECONDS_BEFORE_HEARTBEAT_MISSED) {
    SessionId = DataWarehouseEvent::NewUuid();
  }
  lastHeartbeatTime = now;
  SendHeartBeat();
}

void AttributionModel::SendHeartBeat() {
  LogEvent(AnalyticEvent::HEARTBEAT, GetHeartbeatData());
}

// An ad without a revenue figure is reported with 0. The ad's own placement text and the game's
// placement name are separate values; the latter becomes the report's ad type.
void AttributionModel::VideoPaidEventHandler(AdsPlacement placement,
                                             const platform::AdInfo& paid) {
  SetAdRevenueAttribution(paid.revenue.value_or(0.0), paid.adUnitId, paid.networkName,
                          paid.placement, std::string(EnumName(placement)));
}

void AttributionModel::SetAdRevenueAttribution(double revenue, const std::string& adUnitId,
                                               const std::string& mediation,
                                               const std::string& placement,
                                               const std::string& type) {
  platform::AdRevenueReport report;
  report.source = kMediationSource;
  report.currency = "USD";
  report.revenue = revenue;
  report.adUnitId = adUnitId;
  report.network = mediation;
  report.placement = placement;
  report.adType = type;
  Service().LogAdRevenue(report);
}

platform::Json AttributionModel::GetHeartbeatData() const {
  platform::Json data = platform::Json::object();
  data["client_timestamp"] = DataWarehouseEvent::FormatTimestamp(ZVTime::currentTimeUTC());
  data["session_id"] = SessionId;
  data["player_id"] = TelemetrySources::Get().supportCode();
  data["nn_test_group"] = TelemetrySources::Get().nnGroup();
  data["internal_ab_test_group"] = TelemetrySources::Get().playerGroup();
  const platform::Json state = DataWarehouseEvent::GetPlayerStateDict();
  if (state.is_object()) {
    // The player state is copied last, so a key it shares with the fields above replaces their
    // value.
    for (auto it = state.begin(); it != state.end(); ++it) data[it.key()] = it.value();
  }
  return data;
}
