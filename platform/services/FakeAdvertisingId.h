#pragma once
// Scripted advertising id for tests, answered through the service queue.
#include <string>

#include "platform/services/IAdvertisingId.h"

namespace platform {

class FakeAdvertisingId : public IAdvertisingId {
 public:
  std::string id = "00000000-0000-4000-8000-000000000001";
  double delaySeconds = 0.0;
  void Request(std::function<void(const std::string& id)> done) override;
};

}  // namespace platform
