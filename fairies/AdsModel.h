#pragma once
// The rewarded-video ad service's owner: it starts the service, tells the loading scene when
// the service has initialised, and plays the videos the game's buttons ask for.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/services/IRewardedAds.h"
#include "ui/AdsPlacement.h"

#ifndef SKYREND_ADS_SDK_KEY
#define SKYREND_ADS_SDK_KEY "skyrend-desktop"
#endif
#ifndef SKYREND_ADS_UNIT_ID
#define SKYREND_ADS_UNIT_ID "rewarded"
#endif
#ifndef SKYREND_ADS_CONSENT
#define SKYREND_ADS_CONSENT true
#endif

class AdsModel : public Singleton<AdsModel> {
 public:
  // Build settings (SKYREND_ADS_SDK_KEY, SKYREND_ADS_UNIT_ID, SKYREND_ADS_CONSENT), never
  // values in the code; the defaults stand for the desktop's stand-in service.
  static constexpr const char* kSdkKey = SKYREND_ADS_SDK_KEY;
  static constexpr const char* kAdUnitId = SKYREND_ADS_UNIT_ID;
  static constexpr bool kConsent = SKYREND_ADS_CONSENT;

  AdsModel();

  // The placement of each video watched to its end, about to be shown, and closed.
  platform::Event<AdsPlacement> VideoRewardReceivedDelegate;
  platform::Event<AdsPlacement> ShowRewardedVideoDelegate;
  platform::Event<AdsPlacement> VideoClosedDelegate;
  // A shown ad failed to display: the placement that was being watched, and the error.
  platform::Event<AdsPlacement, std::string> VideoFailedToLoadDelegate;
  // The ad service's revenue report of the video being watched.
  platform::Event<AdsPlacement, platform::AdInfo> VideoPaidDelegate;
  // An ad finished loading.
  platform::Event<> VideoLoadedDelegate;

  // The revenue of the paid impressions, in US dollars, and how many paid above 0.
  float TotalAdsRevenue() const { return totalAdsRevenue_; }
  int TotalAdsWatched() const { return totalAdsWatched_; }

  static bool IsInitialized() { return initialized; }
  // Asks the service to initialise once per process.
  static void InitializeService();
  static void ResetForTesting() {
    initialized = false;
    requested = false;
  }
  // A VIP level high enough for the placement skips its video.
  bool CanSkipPlacement(AdsPlacement placement) const;
  void ShowVideo(AdsPlacement placement, std::function<void(bool watched)> done);
  // A video is loaded and none is playing.
  bool IsVideoReady() const;
  // Failed loads in a row since the last good one, and when the next retry goes out (engine
  // clock, unscaled seconds; infinity when none is due).
  int retryAttemptRewardedAd() const { return retryAttempt_; }
  double nextRetryTime() const { return nextRetry_; }

 protected:
  void Awake() override { InitializeService(); }
  void OnDestroy() override;
  void Update() override;

 private:
  static void OnLoaded();
  static void OnLoadFailed(const std::string& error);
  static void OnDisplayFailed(const std::string& error);
  void Finish(bool watched);
  static void OnRewardReceived();
  static void OnVideoEnded(bool shown);
  static void OnRevenuePaid(const platform::AdInfo& info);
  void FillSlots();

  static inline bool initialized = false;
  static inline bool requested = false;
  AdsPlacement showing_ = AdsPlacement::None;
  bool rewarded_ = false;
  std::function<void(bool)> done_;
  // The placement whose ad-display record is open: shown, not yet answered.
  AdsPlacement displayRecord_ = AdsPlacement::None;
  float totalAdsRevenue_ = 0;
  int totalAdsWatched_ = 0;
  int retryAttempt_ = 0;
  double nextRetry_ = std::numeric_limits<double>::infinity();
  std::vector<SlotFill> hookFills_;
};
