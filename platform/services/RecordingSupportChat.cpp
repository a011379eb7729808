/*
 * User, fields and the Show count are plain members that tests read back.
 */
#include "platform/services/RecordingSupportChat.h"

#include "platform/core/Log.h"

namespace platform {

void RecordingSupportChat::SetUser(const std::string& userId, const std::string& name) {
  userId_ = userId;
  userName_ = name;
}

void RecordingSupportChat::SetCustomField(const std::string& key, const std::string& value) {
  // Setting a key again replaces its value, so fields_ keeps the latest one.
  fields_[key] = value;
}

bool RecordingSupportChat::Show() {
  // Refused attempts are counted as well.
  ++showCount_;
  if (!available_) LogInfo("SupportChat", "No support chat is available on this device");
  return available_;
}

}  // namespace platform
