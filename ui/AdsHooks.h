#pragma once
// What a rewarded-video button needs of the ad service's owner, which sits above the interface.
// The defaults stand for "no ad service": no placement may be skipped, nothing loads, and a
// video asked for is not watched.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "ui/AdsPlacement.h"

struct AdsHooks : HookSlots<AdsHooks> {
  // True when the player needs no video for the placement (its reward is free).
  std::function<bool(AdsPlacement)> canSkipPlacement = [](AdsPlacement) { return false; };
  // Asks for a video of the placement to be ready.
  std::function<void(AdsPlacement)> loadVideo = [](AdsPlacement) {};
  // Plays a video of the placement; `done` runs once, with whether it was watched to the end.
  std::function<void(AdsPlacement, std::function<void(bool watched)> done)> showVideo =
      [](AdsPlacement, std::function<void(bool)> done) {
        if (done) done(false);
      };
  // The event of a watched video, with its placement.
  std::function<platform::Connection(std::function<void(AdsPlacement)>)>
      connectVideoRewardReceived =
          [](std::function<void(AdsPlacement)>) { return platform::Connection(); };
};
