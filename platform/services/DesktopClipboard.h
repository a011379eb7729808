#pragma once
// The SDL clipboard while SDL video runs (a window exists), an in-memory one otherwise.
#include <string>

#include "platform/services/IClipboard.h"

namespace platform {

class DesktopClipboard : public IClipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override;

 private:
  std::string memory_;
};

}  // namespace platform
