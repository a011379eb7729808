#pragma once
// A desktop has no advertising id: one random id (UUID form) is made on first request and kept
// in the preferences, so the account keeps the same id across runs.
#include "platform/services/IAdvertisingId.h"

namespace platform {

class DesktopAdvertisingId : public IAdvertisingId {
 public:
  static constexpr const char* kPreferenceKey = "platform_advertising_id";
  void Request(std::function<void(const std::string& id)> done) override;
  // The stored id, made and saved when missing.
  static std::string StoredId();
};

}  // namespace platform
