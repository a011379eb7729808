#include "platform/services/RecordingNotifications.h"

#include "platform/core/Log.h"

namespace platform {

void RecordingNotifications::Schedule(const LocalNotification& notification) {
  Cancel(notification.id);
  LogDebug("Notifications", "Scheduled notification " + std::to_string(notification.id));
  scheduled_.push_back(notification);
}

void RecordingNotifications::Cancel(int id) {
  std::erase_if(scheduled_, [id](const LocalNotification& n) { return n.id == id; });
}

}  // namespace platform
