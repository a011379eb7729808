#include "platform/services/RecordingNotifications.h"

#include "platform/core/Log.h"

namespace platform {

void RecordingNotifications::Schedule(const LocalNotification& notification) {
  Cancel(notification.id);
  // A desktop shows none; the log says what a phone would show, and when.
  LogInfo("Notifications",
          "would show notification " + std::to_string(notification.id) + " \"" +
              notification.title + "\" in " +
              std::to_string(static_cast<long long>(notification.fireAfterSeconds)) + " s");
  scheduled_.push_back(notification);
}

void RecordingNotifications::Cancel(int id) {
  std::erase_if(scheduled_, [id](const LocalNotification& n) { return n.id == id; });
}

}  // namespace platform
