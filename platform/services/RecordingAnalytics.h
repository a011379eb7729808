#pragma once
// Desktop analytics sink: keeps the latest events (tests read them back) and logs names only.
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "platform/net/Json.h"
#include "platform/services/IAnalytics.h"

namespace platform {

class RecordingAnalytics : public IAnalytics {
 public:
  struct Entry {
    std::string name;
    Json params;
    double revenue = 0.0;
    std::string currency;
  };
  explicit RecordingAnalytics(std::string channelName = "Analytics")
      : channelName_(std::move(channelName)) {}
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void LogEvent(const std::string& name, const Json& params) override;
  void LogRevenue(double amount, const std::string& currency, const Json& params) override;
  bool SetGlobalProperty(const std::string& key, const std::string& value,
                         bool overwrite) override;
  void Start() override { started_ = true; }
  // Kept as an entry named "ad_revenue" whose params hold the report's texts.
  void LogAdRevenue(const AdRevenueReport& report) override;

  // The latest kKeptEntries, oldest first: a session sends a heartbeat a minute, and kept whole
  // they grew the game's memory by about 9 MB in 30 hours.
  static constexpr std::size_t kKeptEntries = 1000;
  const std::deque<Entry>& entries() const { return entries_; }
  const std::string& userId() const { return userId_; }
  const std::map<std::string, std::string>& globalProperties() const { return properties_; }
  bool started() const { return started_; }
  // Tests stand in for a service that refuses properties.
  void RefuseProperties(bool refuse) { refuseProperties_ = refuse; }

 private:
  std::string channelName_;
  std::string userId_;
  void Keep(Entry entry);

  std::deque<Entry> entries_;
  std::map<std::string, std::string> properties_;
  bool started_ = false;
  bool refuseProperties_ = false;
};

}  // namespace platform
