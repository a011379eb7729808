#pragma once
// What the tome's models ask of the tome's screens (which sit above them) and of the start-up:
// the screens fill their slots at static initialisation, the account model while it lives.
#include <functional>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"

struct TomeHooks : HookSlots<TomeHooks> {
  // Opens the tome panel on its collection tab.
  SKYREND_SLOT(tome, createGorakCardPanel, std::function<void()>) = [] {};
  // The account's registration time; MinValue while the player has none.
  SKYREND_SLOT(startup, registeredTime, std::function<DateTime()>) = [] {
    return DateTime::MinValue;
  };
};
