#pragma once
// Counters of the HUD whose class belongs to a folder above this one. The HUD builds the
// counter's frame, icon and amount and asks the slot for the counter component; the default
// (no owner) adds none, and the HUD then leaves that counter out.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/GameObject.h"

class CurrencyDisplay;

struct HudCounterHooks : HookSlots<HudCounterHooks> {
  // The relic counter the prestige relics fly to.
  SKYREND_SLOT(artifacts, addRelicsDisplay,
               std::function<CurrencyDisplay*(platform::GameObject*)>) =
      [](platform::GameObject*) -> CurrencyDisplay* { return nullptr; };
  // The Gorak souls counter the souls of a prestige or a reward fly to.
  SKYREND_SLOT(tome, addGorakSoulsDisplay,
               std::function<CurrencyDisplay*(platform::GameObject*)>) =
      [](platform::GameObject*) -> CurrencyDisplay* { return nullptr; };
};
