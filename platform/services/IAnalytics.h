#pragma once
// Analytics sinks: one interface serves the attribution service, the engine's analytics, the
// social network's app events and the mobile analytics service (see AnalyticsChannel).
#include <string>

#include "platform/net/JsonFwd.h"

namespace platform {

enum class AnalyticsChannel { Attribution, Engine, AppEvents, Mobile };

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  // params: a JSON object of names to numbers, texts or bools, in order.
  virtual void LogEvent(const std::string& name, const Json& params) = 0;
  virtual void LogRevenue(double amount, const std::string& currency, const Json& params) = 0;
};

}  // namespace platform
