#pragma once
// Opens web addresses in the system browser.
#include <string>

namespace platform {

class IBrowser {
 public:
  virtual ~IBrowser() = default;
  // Only http and https addresses are opened; false for anything else or on failure.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
