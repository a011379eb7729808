// What the raid fight answers the subsystems below it: whether a fight scene exists, for the
// battle stage's monsters, the sword master and the options, which hold still while one does.
#include <functional>
#include <utility>

#include "battle/monsters/MonsterModelHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/HookSlots.h"
#include "raid/ClanDungeonScript.h"
#include "ui/OptionsHooks.h"

namespace {

platform::Connection OnFightExists(std::function<void(bool)> handler) {
  return ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
      [handler = std::move(handler)](bool exists, const RaidDeckCards&, RaidType) { handler(exists); });
}

// The fight's existence event lives for the whole process, so the slots are filled once: the
// monsters and the sword master connect while the play scene is still being built.
const bool kFilled = [] {
  MonsterModelHooks::Get().connectRaidFightExists = OnFightExists;
  PlayerControllerHooks::Get().connectClanDungeonExistence = OnFightExists;
  OptionsHooks::Get().connectClanDungeonExistence = OnFightExists;
  return true;
}();

}  // namespace
