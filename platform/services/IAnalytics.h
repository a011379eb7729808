#pragma once
// Analytics sinks: one interface serves the attribution service, the engine's analytics, the
// social network's app events and the mobile analytics service (see AnalyticsChannel).
#include <string>

#include "platform/net/JsonFwd.h"

namespace platform {

enum class AnalyticsChannel { Attribution, Engine, AppEvents, Mobile };

// The revenue of one ad shown, as the attribution service takes it.
struct AdRevenueReport {
  std::string source;  // the ad mediation platform
  std::string currency;
  double revenue = 0;
  std::string adUnitId, network, placement, adType;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  // params: a JSON object of names to numbers, texts or bools, in order.
  virtual void LogEvent(const std::string& name, const Json& params) = 0;
  virtual void LogRevenue(double amount, const std::string& currency, const Json& params) = 0;
  // A property sent with every later event; an existing one is kept unless `overwrite`. False
  // when the service refuses it.
  virtual bool SetGlobalProperty(const std::string& key, const std::string& value,
                                 bool overwrite) = 0;
  // Starts the service; what it was given before goes out from here on.
  virtual void Start() = 0;
  virtual void LogAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace platform
