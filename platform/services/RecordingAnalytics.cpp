#include "platform/services/RecordingAnalytics.h"

#include "platform/core/Log.h"

namespace platform {

void RecordingAnalytics::LogEvent(const std::string& name, const Json& params) {
  LogDebug(channelName_, "Event " + name);
  entries_.push_back({name, params, 0.0, ""});
}

void RecordingAnalytics::LogRevenue(double amount, const std::string& currency,
                                    const Json& params) {
  LogDebug(channelName_, "Revenue event in " + currency);
  entries_.push_back({"revenue", params, amount, currency});
}

}  // namespace platform
