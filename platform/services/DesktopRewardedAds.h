#pragma once
// Desktop ad service: it initialises, but no ad network serves this device, so every load
// fails and nothing is ever ready. The game then offers its no-video fallbacks.
#include "platform/services/IRewardedAds.h"

namespace platform {

class DesktopRewardedAds : public IRewardedAds {
 public:
  void SetCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void Initialize(const std::string& sdkKey) override;
  void SetUserId(const std::string&) override {}
  void SetMuted(bool) override {}
  void SetConsent(bool) override {}
  void Load(const std::string& adUnitId) override;
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string& adUnitId, const std::string& placement) override;

 private:
  AdCallbacks callbacks_;
};

}  // namespace platform
