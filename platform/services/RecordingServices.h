/*
 * Each class implements one service interface by writing what it receives into its own members and
 * exposing them through const accessors. The classes share no state and take no locks, so calls
 * and reads on one object belong on one thread.
 */
#pragma once
// Desktop stand-ins for the services that only receive data: they keep what they were given
// (so tests can read it back) and log names only, never values, which may carry ids.
#include <map>
#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"
#include "platform/services/IMessaging.h"

namespace platform {

// Events and revenue share one list in call order. Nothing trims it, so entries stay as long as
// the sink does.
class RecordingAnalytics : public IAnalytics {
 public:
  struct Entry {
    std::string name;
    Json params;
    // Stays 0.0 for plain events; LogRevenue stores its amount here under the name "revenue".
    double revenue = 0.0;
    std::string currency;
  };
  explicit RecordingAnalytics(std::string channelName = "Analytics")
      : channelName_(std::move(channelName)) {}
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void LogEvent(const std::string& name, const Json& params) override;
  void LogRevenue(double amount, const std::string& currency, const Json& params) override;

  // This refers to the live list: a later log call may reallocate the vector, so references to
  // single entries must not be kept across one.
  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& userId() const { return userId_; }

 private:
  // Used only as the log tag, to tell several sinks apart; entries do not carry it.
  std::string channelName_;
  std::string userId_;
  std::vector<Entry> entries_;
};

class RecordingCrashReporter : public ICrashReporter {
 public:
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void Log(const std::string& message) override { logLines_.push_back(message); }
  void RecordError(const std::string& message, const std::string& stackTrace) override;

  const std::map<std::string, std::string>& customKeys() const { return customKeys_; }
  const std::vector<std::string>& logLines() const { return logLines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& userId() const { return userId_; }

 private:
  std::string userId_;
  // A key set twice appears once, with its last value.
  std::map<std::string, std::string> customKeys_;
  std::vector<std::string> logLines_;
  std::vector<std::string> errors_;
};

class RecordingNotifications : public ILocalNotifications {
 public:
  void RequestPermission() override { permissionRequested_ = true; }
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override { scheduled_.clear(); }
  // Returns a copy, so a caller can loop over it while cancelling by id.
  std::vector<LocalNotification> Scheduled() const override { return scheduled_; }
  bool permissionRequested() const { return permissionRequested_; }

 private:
  std::vector<LocalNotification> scheduled_;
  // Says that permission was asked for, not that it was granted; CancelAll leaves it unchanged.
  bool permissionRequested_ = false;
};

// No chat exists on a desktop: Show logs and reports false; the fields are kept.
class RecordingSupportChat : public ISupportChat {
 public:
  void SetUser(const std::string& userId, const std::string& name) override;
  void SetCustomField(const std::string& key, const std::string& value) override;
  // Only the fields go; the user id and name stay until the next SetUser.
  void ClearCustomFields() override { fields_.clear(); }
  bool Show() override;

  const std::map<std::string, std::string>& fields() const { return fields_; }
  const std::string& userId() const { return userId_; }
  const std::string& userName() const { return userName_; }
  int showCount() const { return showCount_; }
  // Scripted answer of Show for tests.
  void SetAvailable(bool available) { available_ = available; }

 private:
  std::map<std::string, std::string> fields_;
  std::string userId_;
  std::string userName_;
  int showCount_ = 0;
  // Show returns false until a test calls SetAvailable(true).
  bool available_ = false;
};

}  // namespace platform
