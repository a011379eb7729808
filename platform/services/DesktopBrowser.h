#pragma once
// Opens http and https addresses with the desktop's opener (xdg-open), started directly with
// an argument vector: the address never passes through a shell.
#include <string>

#include "platform/services/IBrowser.h"

namespace platform {

class DesktopBrowser : public IBrowser {
 public:
  explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool OpenUrl(const std::string& url) override;

  // An absolute http(s) address with a host and no spaces or control characters.
  static bool IsOpenableUrl(const std::string& url);

 private:
  std::string program_;
};

}  // namespace platform
