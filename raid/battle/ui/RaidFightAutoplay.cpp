// What the scripted player's lower strategies ask of the raid fights.
#include "raid/ClanDungeonScript.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

namespace {

const bool kRaidFightAnswered = [] {
  ScriptedPlayerHooks::Get().raidFightOn = [] { return ClanDungeonModel::currentDungeon() != nullptr; };
  return true;
}();

}  // namespace
