#pragma once
// The install-attribution service's adapter: campaign events under their names ("CT_" first in
// the challenge mode) with a once-per-device gate of its own, revenue, diamond spending, and a
// heartbeat every minute from the first support code on, and the revenue of each rewarded ad.
// A gap of 90 seconds or more between heartbeats starts a new attribution session. Every event
// carries the player's support code and the store the game came from. Main thread only.
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVTime.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "platform/services/IRewardedAds.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/AdsPlacement.h"

class AttributionModel final : public Singleton<AttributionModel> {
 public:
  static constexpr int SECONDS_BETWEEN_HEARTBEATS = 60;
  static constexpr int SECONDS_BEFORE_HEARTBEAT_MISSED = 90;
  // Differs from the controller's "analytics_event_": both gates are checked on their own.
  static constexpr const char* kKeyPrefix = "attribution_event_";
  // The ad mediation platform that reports an ad's revenue.
  static constexpr const char* kMediationSource = "rewarded_ads_mediation";

  std::string supportCode;
  std::string SessionId;
  DateTime lastHeartbeatTime = DateTime::MinValue;

  void Awake() override;
  void OnDestroy() override;

  // "PlayStore", "Amazon" or "Huawei" on an Android device, else the device type's name.
  static std::string GetStoreString();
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
  // One heartbeat, without the missed-heartbeat test.
  void SendHeartBeat();
  platform::Json GetHeartbeatData() const;
  // A rewarded ad's revenue (0 when the service reported none) under its placement's name.
  void VideoPaidEventHandler(AdsPlacement placement, const platform::AdInfo& paid);
  static void SetAdRevenueAttribution(double revenue, const std::string& adUnitId,
                                      const std::string& mediation, const std::string& placement,
                                      const std::string& type);

 private:
  void SetupData();
  void StartHeartbeat(float firstDelay);
  std::vector<platform::Connection> connections_;
};
