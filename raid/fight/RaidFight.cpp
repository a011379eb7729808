/*
 * Holds what all fights share: the handle to the fight under way, the static events and the
 * starter, each a function-local static made on its first call, so users need not depend on
 * initialisation order between files.
 */
#include "raid/fight/RaidFight.h"

#include "platform/core/Log.h"

platform::Handle<RaidFight>& RaidFight::CurrentFight() {
  static platform::Handle<RaidFight> current;
  return current;
}

RaidFight* RaidFight::Current() {
  RaidFight* fight = CurrentFight().Get();
  return fight && !fight->Closed() && !fight->IsBeingDestroyed() ? fight : nullptr;
}

platform::Event<bool, const RaidDeckCards&, RaidType>& RaidFight::ExistenceChangedDelegate() {
  static platform::Event<bool, const RaidDeckCards&, RaidType> event;
  return event;
}

platform::Event<RaidFight&>& RaidFight::CreatedDelegate() {
  static platform::Event<RaidFight&> event;
  return event;
}

platform::Event<bool>& RaidFight::IsMonsterAttackableChangedDelegate() {
  static platform::Event<bool> event;
  return event;
}

// Returned by reference, so another starter can be assigned over this default, which logs and
// gives null.
RaidFight::StartFunction& RaidFight::Starter() {
  static StartFunction start = [](const RaidData&, const RaidDeckCards&, int) -> RaidFight* {
    platform::LogError("raid", "No fight scene to start a fight in.");
    return nullptr;
  };
  return start;
}
