/*
 * Forwards two static events of AnalyticsController to the engine's analytics channel. Awake
 * connects a handler to each and keeps the connections, and OnDestroy drops them; in between, what
 * the controller raises arrives here.
 */
#include "telemetry/analytics/EngineAnalyticsController.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "telemetry/datawarehouse/TelemetrySources.h"

// Hears the controller's events, which are static, so its place only follows the controller's.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AnalyticsController"), EngineAnalyticsController);

namespace {

platform::IAnalytics& Service() {
  return platform::Services::Analytics(platform::AnalyticsChannel::Engine);
}

}  // namespace

void EngineAnalyticsController::Awake() {
  // The lambdas hold this, so the connections must not outlive the object.
  connections_.push_back(AnalyticsController::DesignEvent().Connect(
      [this](const std::string& name, const ZVDouble& value) { DesignEventHandler(name, value); }));
  connections_.push_back(AnalyticsController::IAPPurcahsedEvent().Connect(
      [this](const IAPLogData& data) { IAPPurcahsedEventHandler(data); }));
}

void EngineAnalyticsController::OnDestroy() { connections_.clear(); }

void EngineAnalyticsController::DesignEventHandler(const std::string& name, const ZVDouble& value) {
  Service().LogEvent(name, platform::Json::object());
  // A zero or negative value sends just the plain event above; a positive one is converted to
  // double for the service.
  if (value > ZVDouble::Zero) Service().LogEvent(name, {{"Value", static_cast<double>(value)}});
}

void EngineAnalyticsController::IAPPurcahsedEventHandler(const IAPLogData& data) {
  // Amount and currency are looked up through TelemetrySources by the purchased item.
  const platform::Json transaction = {
      {"product_id", data.iapName},
      {"amount", TelemetrySources::Get().iapCurrencyAmount(data.iAPItem)},
      {"currency", TelemetrySources::Get().iapCurrencyCode(data.iAPItem)}};
  Service().LogEvent("Transaction", transaction);
}
