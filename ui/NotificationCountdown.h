#pragma once
// A toast that shows the time left on the game clock, once a second, and removes itself at zero.
#include <string>

#include "foundation/DateTime.h"
#include "ui/Notification.h"

class NotificationCountdown : public Notification {
 public:
  DateTime endNotification;
  // Its text holds "{0}" where the time left goes.
  std::string localizationID;

  void InitWithText(const std::string& textID, float seconds) override;
  void UpdateCountdown();

 protected:
  void OnDestroy() override { CancelInvoke("UpdateCountdown"); }
};
