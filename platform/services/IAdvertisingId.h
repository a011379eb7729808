#pragma once
// The device's advertising id, answered through a callback.
#include <functional>
#include <string>

namespace platform {

class IAdvertisingId {
 public:
  virtual ~IAdvertisingId() = default;
  // Answers once on the main thread; an empty id when none is available.
  virtual void Request(std::function<void(const std::string& id)> done) = 0;
};

}  // namespace platform
