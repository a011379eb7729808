#pragma once
// What the clan raid's attack page asks of the holiday event above it: whether an event runs,
// and its currency sticker beside the page's attacks.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/GameObject.h"

struct ClanAttackPageHooks : HookSlots<ClanAttackPageHooks> {
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  // Makes the running event's currency sticker under `holder` showing `amount`; false when the
  // event has no sticker to show.
  SKYREND_SLOT(events, tryInitCurrencySticker, std::function<bool(platform::GameObject* holder, int amount)>) =
      [](platform::GameObject*, int) { return false; };
};
