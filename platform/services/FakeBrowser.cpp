/*
 * Lists the address before checking it, so refused ones are recorded too.
 */
#include "platform/services/FakeBrowser.h"

#include "platform/services/DesktopBrowser.h"

namespace platform {

bool FakeBrowser::OpenUrl(const std::string& url) {
  requested_.push_back(url);
  return DesktopBrowser::IsOpenableUrl(url);
}

}  // namespace platform
