/*
 * Hands an opened address to the listeners, or holds it until TakePending gives it out once.
 */
#include "platform/services/DeepLinks.h"

#include "platform/core/Log.h"

namespace platform {

void DeepLinks::Deliver(const std::string& url) {
  LogInfo("DeepLinks", "Opened with a link (" + std::to_string(url.size()) + " characters)");
  if (onOpened_.Empty()) {
    // A newer address replaces one not yet taken.
    pending_ = url;
    return;
  }
  onOpened_.Invoke(url);
}

std::optional<std::string> DeepLinks::TakePending() {
  std::optional<std::string> url = std::move(pending_);
  // A moved-from optional still holds a value, so without the reset the next call would return a
  // leftover string.
  pending_.reset();
  return url;
}

}  // namespace platform
