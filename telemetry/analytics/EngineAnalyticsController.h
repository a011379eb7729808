#pragma once
// The engine analytics service's adapter: every design event as a custom event of its name (a
// second one with "Value" when the value is above zero), and every validated purchase as a
// transaction without receipt or signature. Main thread only.
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "telemetry/analytics/AnalyticsController.h"

class EngineAnalyticsController final : public Singleton<EngineAnalyticsController> {
 public:
  void DesignEventHandler(const std::string& name, const ZVDouble& value);
  void IAPPurcahsedEventHandler(const IAPLogData& data);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
