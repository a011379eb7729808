#pragma once
// Local notifications and the support chat.
#include <string>
#include <vector>

namespace platform {

struct LocalNotification {
  int id = 0;
  std::string title{};
  std::string text{};
  double fireAfterSeconds = 0.0;
  std::string channel{};
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RequestPermission() = 0;
  // Scheduling an id again replaces the earlier notification.
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

class ISupportChat {
 public:
  virtual ~ISupportChat() = default;
  virtual void SetUser(const std::string& userId, const std::string& name) = 0;
  virtual void SetCustomField(const std::string& key, const std::string& value) = 0;
  virtual void ClearCustomFields() = 0;
  // False when no chat can be shown on this device.
  virtual bool Show() = 0;
};

}  // namespace platform
