#pragma once
// What the skill tree asks of the subsystems above it (the shop's VIP status). The owner fills
// its slots while it lives; the defaults are the game without it: no VIP status.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct SkillTreeHooks : HookSlots<SkillTreeHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // VIP status: whether it grants extra loadout slots, and its points changing.
  SKYREND_SLOT(shop, isExtraSkillTreeLoadoutSlotsUnlocked, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(shop, connectVIPPointsChanged, Connect) = NoEvent;
};
