#pragma once
// Notifications scheduled with the operating system.
#include <string>
#include <vector>

namespace platform {

struct LocalNotification {
  int id = 0;
  std::string title{};
  std::string text{};
  double fireAfterSeconds = 0.0;
  std::string channel{};
  // The names of the pictures the system shows beside the text.
  std::string smallIcon{};
  std::string largeIcon{};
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

}  // namespace platform
