#pragma once
// What the clan tutorials ask of the clans, which sit above them. The defaults stand for a game
// without clans: neither clan tutorial runs.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
}  // namespace platform

struct TutorialClanHooks : HookSlots<TutorialClanHooks> {
  using Action = std::function<void()>;

  // Whether this game has the clans at all.
  SKYREND_SLOT(clan, clansPresent, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, hasUnlockedClans, std::function<bool()>) = [] { return false; };
  // The HUD button that opens the clan screens; none before the game has loaded.
  SKYREND_SLOT(clan, hudClanButton, std::function<platform::Button*()>) = [] {
    return static_cast<platform::Button*>(nullptr);
  };
  // Raised by the HUD clan button after it has opened the clan screens.
  SKYREND_SLOT(clan, connectClanButtonClicked, std::function<platform::Connection(Action)>) =
      [](Action) { return platform::Connection(); };
};
