#pragma once
// What the deck selector before a clan attack asks of the account above it.
#include <functional>

#include "foundation/HookSlots.h"

struct DeckSelectorHooks : HookSlots<DeckSelectorHooks> {
  // A refused attack whose reasons show the player's levels out of step asks for a sync now.
  SKYREND_SLOT(startup, syncPlayerExplicit, std::function<void()>) = [] {};
};
