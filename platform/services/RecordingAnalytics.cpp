/*
 * Each logging call is turned into an Entry and handed to Keep, which alone appends to the history
 * and bounds it. Event names, currencies and ad sources reach the debug log; params and amounts do
 * not.
 */
#include "platform/services/RecordingAnalytics.h"

#include <utility>

#include "platform/core/Log.h"

namespace platform {

void RecordingAnalytics::LogEvent(const std::string& name, const Json& params) {
  LogDebug(channelName_, "Event " + name);
  Keep({name, params, 0.0, ""});
}

void RecordingAnalytics::LogRevenue(double amount, const std::string& currency,
                                    const Json& params) {
  LogDebug(channelName_, "Revenue event in " + currency);
  Keep({"revenue", params, amount, currency});
}

bool RecordingAnalytics::SetGlobalProperty(const std::string& key, const std::string& value,
                                           bool overwrite) {
  if (refuseProperties_) return false;
  // Without overwrite the first value wins: if "a" holds "1", setting "2" leaves "1" and still
  // returns true, because false only means refusal.
  if (overwrite || !properties_.contains(key)) properties_[key] = value;
  return true;
}

void RecordingAnalytics::LogAdRevenue(const AdRevenueReport& report) {
  LogDebug(channelName_, "Ad revenue from " + report.source);
  Json params = Json::object();
  params["source"] = report.source;
  params["ad_unit_id"] = report.adUnitId;
  params["network"] = report.network;
  params["placement"] = report.placement;
  params["ad_type"] = report.adType;
  Keep({"ad_revenue", std::move(params), report.revenue, report.currency});
}

void RecordingAnalytics::Keep(Entry entry) {
  entries_.push_back(std::move(entry));
  // Entries arrive one at a time, so one pop is enough: the 1001st pushes out the first.
  if (entries_.size() > kKeptEntries) entries_.pop_front();
}

}  // namespace platform
