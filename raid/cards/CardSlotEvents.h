#pragma once
// What the card widgets ask of the decks: the widgets raise these, the card controller turns them
// into deck changes of the card model, and screens hear the result from the model's events.
#include "platform/core/Event.h"
#include "raid/cards/RaidCardTypes.h"

struct CardSlotEvents {
  // (card, slot index of the active deck).
  static platform::Event<RaidCardID, int>& Equipped() {
    static platform::Event<RaidCardID, int> event;
    return event;
  }
  static platform::Event<RaidCardID, int>& Unequipped() {
    static platform::Event<RaidCardID, int> event;
    return event;
  }
  // A used-card tooltip shown or hidden anywhere: (card, shown).
  static platform::Event<RaidCardID, bool>& ShowUsedTimer() {
    static platform::Event<RaidCardID, bool> event;
    return event;
  }
};
