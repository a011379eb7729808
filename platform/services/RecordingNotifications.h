#pragma once
// Desktop notifications: kept in a list, and each scheduled one logged with its title and delay.
#include <vector>

#include "platform/services/ILocalNotifications.h"

namespace platform {

class RecordingNotifications : public ILocalNotifications {
 public:
  void RequestPermission() override { permissionRequested_ = true; }
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override { scheduled_.clear(); }
  std::vector<LocalNotification> Scheduled() const override { return scheduled_; }
  bool permissionRequested() const { return permissionRequested_; }

 private:
  std::vector<LocalNotification> scheduled_;
  bool permissionRequested_ = false;
};

}  // namespace platform
