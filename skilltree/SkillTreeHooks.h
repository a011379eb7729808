#pragma once
// What the skill tree asks of the subsystems above it (the shop's VIP status, the clan). Each
// owner fills its slots while it lives; the defaults are the game without that owner: no VIP
// status, no clan.
#include <functional>
#include <string>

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

  // The clan: whether the player is in one, joining or leaving, and a chat post of `type`
  // answered with its success. Without a clan nothing is posted.
  SKYREND_SLOT(clan, isInClan, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, connectClanChanged, Connect) = NoEvent;
  SKYREND_SLOT(
      clan, postClanMessage,
      std::function<void(const std::string& text, int type, std::function<void(bool)> done)>) =
      [](const std::string&, int, std::function<void(bool)> done) {
        if (done) done(false);
      };
};
