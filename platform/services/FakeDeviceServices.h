#pragma once
// Recording browser and scripted advertising id for tests.
#include <string>
#include <vector>

#include "platform/services/IDeviceServices.h"

namespace platform {

// Records every address; opens (returns true for) the ones a desktop would open.
class FakeBrowser : public IBrowser {
 public:
  bool OpenUrl(const std::string& url) override;
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  std::vector<std::string> requested_;
};

class FakeAdvertisingId : public IAdvertisingId {
 public:
  std::string id = "00000000-0000-4000-8000-000000000001";
  double delaySeconds = 0.0;
  void Request(std::function<void(const std::string& id)> done) override;
};

}  // namespace platform
