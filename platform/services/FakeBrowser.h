#pragma once
// Records every address for tests.
#include <string>
#include <vector>

#include "platform/services/IBrowser.h"

namespace platform {

// Records every address; opens (returns true for) the ones a desktop would open.
class FakeBrowser : public IBrowser {
 public:
  bool OpenUrl(const std::string& url) override;
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  std::vector<std::string> requested_;
};

}  // namespace platform
