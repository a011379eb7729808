#pragma once
// The support chat with custom issue fields.
#include <string>

namespace platform {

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
