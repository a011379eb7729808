#include "platform/services/DesktopRewardedAds.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace platform {

void DesktopRewardedAds::Initialize(const std::string&) {
  auto done = callbacks_.onInitialized;
  Services::Queue().Post([done] {
    if (done) done();
  });
}

void DesktopRewardedAds::Load(const std::string& adUnitId) {
  auto failed = callbacks_.onLoadFailed;
  Services::Queue().Post([failed, adUnitId] {
    if (failed) failed(adUnitId, "No ad network serves this device");
  });
}

void DesktopRewardedAds::Show(const std::string& adUnitId, const std::string& placement) {
  LogInfo("Ads", "No ad to show for placement " + placement);
  auto failed = callbacks_.onDisplayFailed;
  const AdInfo info{.adUnitId = adUnitId, .placement = placement};
  Services::Queue().Post([failed, info] {
    if (failed) failed(info, "No ad is loaded");
  });
}

}  // namespace platform
