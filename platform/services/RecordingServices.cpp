/*
 * Calls are stored in the object that receives them, with a short debug line for some. Only Show
 * answers with something a test can script.
 */
#include "platform/services/RecordingServices.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

void RecordingAnalytics::LogEvent(const std::string& name, const Json& params) {
  LogDebug(channelName_, "Event " + name);
  // Plain events carry zero revenue, which keeps them in the same list as revenue entries, in call
  // order.
  entries_.push_back({name, params, 0.0, ""});
}

void RecordingAnalytics::LogRevenue(double amount, const std::string& currency,
                                    const Json& params) {
  LogDebug(channelName_, "Revenue event in " + currency);
  entries_.push_back({"revenue", params, amount, currency});
}

void RecordingCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  customKeys_[key] = value;
}

void RecordingCrashReporter::RecordError(const std::string& message, const std::string&) {
  // The message itself stays out of the log and is readable only through errors(); the stack trace
  // is dropped.
  LogDebug("CrashReporter", "Recorded an error report");
  errors_.push_back(message);
}

void RecordingNotifications::Schedule(const LocalNotification& notification) {
  // Cancelling first keeps one entry per id: scheduling id 7 twice leaves only the second, now
  // last in the list.
  Cancel(notification.id);
  LogDebug("Notifications", "Scheduled notification " + std::to_string(notification.id));
  scheduled_.push_back(notification);
}

void RecordingNotifications::Cancel(int id) {
  std::erase_if(scheduled_, [id](const LocalNotification& n) { return n.id == id; });
}

void RecordingSupportChat::SetUser(const std::string& userId, const std::string& name) {
  userId_ = userId;
  userName_ = name;
}

void RecordingSupportChat::SetCustomField(const std::string& key, const std::string& value) {
  fields_[key] = value;
}

bool RecordingSupportChat::Show() {
  // Counted before availability is looked at, so refused attempts count too.
  ++showCount_;
  if (!available_) LogInfo("SupportChat", "No support chat is available on this device");
  return available_;
}

}  // namespace platform
