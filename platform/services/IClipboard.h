#pragma once
// The system clipboard.
#include <string>

namespace platform {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

}  // namespace platform
