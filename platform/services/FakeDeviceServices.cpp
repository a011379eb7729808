/*
 * Stands in for the browser and the advertising id. Addresses are recorded even when the desktop
 * check refuses them, and an id request answers with the value the field had when it was made.
 */
#include "platform/services/FakeDeviceServices.h"

#include "platform/services/DesktopBrowser.h"
#include "platform/services/Services.h"

namespace platform {

bool FakeBrowser::OpenUrl(const std::string& url) {
  requested_.push_back(url);
  return DesktopBrowser::IsOpenableUrl(url);
}

void FakeAdvertisingId::Request(std::function<void(const std::string&)> done) {
  Services::Queue().Post(
      [answer = id, done = std::move(done)] {
        if (done) done(answer);
      },
      delaySeconds);
}

}  // namespace platform
