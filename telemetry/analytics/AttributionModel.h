#pragma once
// The install-attribution service's adapter: campaign events under their names ("CT_" first in
// the challenge mode) with a once-per-device gate of its own, revenue, diamond spending, and a
// heartbeat every minute from the first support code on. A gap of 90 seconds or more between
// heartbeats starts a new attribution session. Main thread only.
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVTime.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "telemetry/analytics/AnalyticsController.h"

class AttributionModel final : public Singleton<AttributionModel> {
 public:
  static constexpr int SECONDS_BETWEEN_HEARTBEATS = 60;
  static constexpr int SECONDS_BEFORE_HEARTBEAT_MISSED = 90;
  // Differs from the controller's "analytics_event_": both gates are checked on their own.
  static constexpr const char* kKeyPrefix = "attribution_event_";

  std::string supportCode;
  std::string SessionId;
  DateTime lastHeartbeatTime = DateTime::MinValue;

  void Awake() override;
  void OnDestroy() override;

  static std::string GetEventName(AnalyticEvent event);
  static std::string GetEventSaveKey(AnalyticEvent event);
  void LogEvent(AnalyticEvent event, const platform::Json& args);
  void LogUniqueEvent(AnalyticEvent event, const platform::Json& args);
  void ResourceSinkHandler(const std::string& resourceType, const ZVDouble& amount,
                           const std::string& itemType, const std::string& itemName);
  void SupportCodeSetHandler(const std::string& code);
  // Back from the background: the next heartbeat comes a minute after the last one.
  void Resumed();
  void HeartbeatLoop();
  platform::Json GetHeartbeatData() const;

 private:
  void SetupData();
  void StartHeartbeat(float firstDelay);
  std::vector<platform::Connection> connections_;
};
