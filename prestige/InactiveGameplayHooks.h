#pragma once
// What the offline model asks of its welcome-back panel (prestige/ui/welcome), which fills the
// slots at static initialisation. The defaults are the game without the panel: none opens.
#include <functional>

#include "foundation/HookSlots.h"
#include "prestige/InactiveAdvancementInfo.h"

struct InactiveGameplayHooks : HookSlots<InactiveGameplayHooks> {
  // An absence the walk credited, with the normal and the video walk: merged into the open
  // panel, or else a panel opened when `mayOpen` (the screen is on and offline gold waits).
  SKYREND_SLOT(prestige, showWelcomeBackPanel,
               std::function<void(const InactiveAdvancementInfo& normal,
                                  const InactiveAdvancementInfo& video, bool mayOpen)>) =
      [](const InactiveAdvancementInfo&, const InactiveAdvancementInfo&, bool) {};
  // The prestige reminder comes first: the open panel closes.
  SKYREND_SLOT(prestige, closeWelcomeBackPanel, std::function<void()>) = [] {};
};
