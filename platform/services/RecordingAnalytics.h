#pragma once
// Desktop analytics sink: keeps the events (tests read them back) and logs names only.
#include <string>
#include <vector>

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

  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& userId() const { return userId_; }

 private:
  std::string channelName_;
  std::string userId_;
  std::vector<Entry> entries_;
};

}  // namespace platform
