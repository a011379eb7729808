#pragma once
// What the welcome-back panels need of subsystems above prestige: the welcome-panel analytics,
// the ad-display record of the panel's placement, and the holiday event. Each owner fills its
// slots; the defaults are the game without it: nothing is recorded and no event runs.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct WelcomeBackHooks : HookSlots<WelcomeBackHooks> {
  using Action = std::function<void()>;

  // The welcome-panel analytics event.
  std::function<void(bool videoAvailable, bool isClicked)> logWelcomePanel = [](bool, bool) {};
  // The open ad-display record of the panel's placement: marked not accepted and sent, or given
  // the stages the video added, marked rewarded and sent. Nothing happens without a record.
  Action sendAdDisplayNotAccepted = [] {};
  std::function<void(int stages)> sendAdDisplayRewarded = [](int) {};
  // The holiday event: whether one runs, and its progress-changed event.
  std::function<bool()> isHolidayEventRunning = [] { return false; };
  std::function<platform::Connection(Action)> connectEventProgressUpdated = [](Action) {
    return platform::Connection();
  };
};
