#pragma once
// What the welcome-back panels need of subsystems above prestige: the welcome-panel analytics,
// the ad-display record of the panel's placement, and the holiday event with its season pass
// offer. Each owner fills its slots; the defaults are the game without it: nothing is recorded,
// no event runs and no offer shows.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}  // namespace platform

struct WelcomeBackHooks : HookSlots<WelcomeBackHooks> {
  using Action = std::function<void()>;

  // The welcome-panel analytics event.
  SKYREND_SLOT(telemetry, logWelcomePanel,
               std::function<void(bool videoAvailable, bool isClicked)>) = [](bool, bool) {};
  // The open ad-display record of the panel's placement: marked not accepted and sent, or given
  // the stages the video added, marked rewarded and sent. Nothing happens without a record.
  SKYREND_SLOT(fairies, sendAdDisplayNotAccepted, Action) = [] {};
  SKYREND_SLOT(fairies, sendAdDisplayRewarded, std::function<void(int stages)>) = [](int) {};
  // The holiday event: whether one runs, and its progress-changed event.
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, connectEventProgressUpdated, std::function<platform::Connection(Action)>) =
      [](Action) { return platform::Connection(); };
  // Builds the season pass offer into its holder under the panel; false leaves it empty.
  SKYREND_SLOT(events, createSeasonPassBanner, std::function<bool(platform::GameObject* holder)>) =
      [](platform::GameObject*) { return false; };
};
