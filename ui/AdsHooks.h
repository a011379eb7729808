#pragma once
// What a rewarded-video button needs of the ad service (the fairies' ads model), which sits above
// the interface. The defaults stand for "no ad service": no placement may be skipped, nothing
// loads, and a video asked for is not watched.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/services/IRewardedAds.h"
#include "ui/AdsPlacement.h"

struct AdsHooks : HookSlots<AdsHooks> {
  // True when the player needs no video for the placement (its reward is free).
  // The VIP level that skips the videos of a placement.
  SKYREND_SLOT(shop, isVIPSkip, std::function<bool(AdsPlacement)>) = [](AdsPlacement) {
    return false;
  };
  // The running holiday event's season pass skips every video.
  SKYREND_SLOT(events, isSeasonPassSkip, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(fairies, canSkipPlacement, std::function<bool(AdsPlacement)>) = [](AdsPlacement) {
    return false;
  };
  // Asks for a video of the placement to be ready.
  SKYREND_SLOT(fairies, loadVideo, std::function<void(AdsPlacement)>) = [](AdsPlacement) {};
  // Plays a video of the placement; `done` runs once, with whether it was watched to the end.
  SKYREND_SLOT(fairies, showVideo,
               std::function<void(AdsPlacement, std::function<void(bool watched)> done)>) =
      [](AdsPlacement, std::function<void(bool)> done) {
        if (done) done(false);
      };
  // The event of a watched video, with its placement.
  SKYREND_SLOT(fairies, connectVideoRewardReceived,
               std::function<platform::Connection(std::function<void(AdsPlacement)>)>) =
      [](std::function<void(AdsPlacement)>) { return platform::Connection(); };
  // An ad is loaded and waits to be shown.
  SKYREND_SLOT(fairies, isAdLoaded, std::function<bool()>) = [] { return false; };
  // The event of an ad that finished loading (it names no placement).
  SKYREND_SLOT(fairies, connectVideoLoaded,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  // The event of an ad that failed to display: the placement being watched and the error.
  SKYREND_SLOT(
      fairies, connectVideoFailed,
      std::function<platform::Connection(std::function<void(AdsPlacement, const std::string&)>)>) =
      [](std::function<void(AdsPlacement, const std::string&)>) { return platform::Connection(); };
  // The event of an ad's revenue paid, with the placement being watched and the service's report.
  SKYREND_SLOT(fairies, connectVideoPaid,
               std::function<platform::Connection(
                   std::function<void(AdsPlacement, const platform::AdInfo&)>)>) =
      [](std::function<void(AdsPlacement, const platform::AdInfo&)>) {
        return platform::Connection();
      };
  // The event of a closed ad, with the placement that was being watched.
  SKYREND_SLOT(fairies, connectVideoClosed,
               std::function<platform::Connection(std::function<void(AdsPlacement)>)>) =
      [](std::function<void(AdsPlacement)>) { return platform::Connection(); };
};
