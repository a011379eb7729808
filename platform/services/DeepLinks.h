#pragma once
// Receives addresses the app was opened with. An address that arrives while nobody listens is
// kept until the first listener asks for it with TakePending.
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace platform {

class DeepLinks {
 public:
  // Main thread: raises onOpened, or keeps the address when it has no handler.
  void Deliver(const std::string& url);
  std::optional<std::string> TakePending();
  Event<const std::string&>& onOpened() { return onOpened_; }

 private:
  Event<const std::string&> onOpened_;
  std::optional<std::string> pending_;
};

}  // namespace platform
