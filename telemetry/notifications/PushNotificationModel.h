#pragma once
// The device's push token, kept for the push service. No part of the game reads it yet; the
// push platform's name is what a push registration would report.
#include <string>

#include "foundation/Singleton.h"

class PushNotificationModel final : public Singleton<PushNotificationModel> {
 public:
  const std::string& deviceToken() const { return deviceToken_; }
  void SetDeviceToken(const std::string& token) { deviceToken_ = token; }

  // "amazon", "huawei" or "google" on an Android device by its store build, otherwise the
  // device type's name in lower case.
  static std::string GetNotificationPlatformString();

 private:
  std::string deviceToken_;
};
