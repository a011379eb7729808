#pragma once
// An active clan raid of tier 1 level 1 with an area bonus and two lords, an armoured and a bare
// one, loaded into the raid model as the server's reply would load it: the raid screens' tests
// open their pages on it.
#include <string>

#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "ui/PanelFactory.h"

namespace startup_test {

// False when the level's row is missing.
inline bool LoadActiveRaidWithTwoLords() {
  using Json = platform::Json;
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  if (level == nullptr) return false;
  const Json armoured = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, level->BaseHP, 1.0f);
  const Json bare = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, false, level->BaseHP, 1.0f);
  const Json raidDict{
      {"clan_raid",
       {{"raid_id", 7},
        {"tier", 1},
        {"level", 1},
        {"state", "Active"},
        {"area_id", std::string(EnumName(level->AreaID))},
        {"bonuses", Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}}})},
        {"max_potential_raid_attacks", 8},
        {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
      {"player_raid", {{"is_participating", true}, {"attacks_remaining", 2}}},
      {"gorak_lords",
       {{"blueprints", Json::array({armoured, bare})},
        {"sequence", Json::array({"Enemy1", "Enemy2"})},
        {"currentIndex", 0},
        {"current", armoured}}},
      {"clan_raid_tickets", 30}};
  ClanRaidModel* raid = ClanRaidModel::instance();
  raid->UpdateRaidInfoFromDict(&raidDict);
  raid->HasRefreshedRaidData = true;
  return true;
}

// A practice fight as a player starts one: the deck builder's practice button, then the set-up's
// start, both pressed where they show. The fight, or null when a screen on the way did not come.
inline ClanDungeonScript* StartPracticeFromDeckBuilder(testing_support::HeadlessEngine& engine) {
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  if (!builder) return nullptr;
  engine.RunFor(0.5);  // past its opening
  if (!testing_support::PressWidget(engine, builder->PracticeButton())) return nullptr;
  engine.RunFor(0.5);
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  if (!setup || !testing_support::PressWidget(engine, setup->Button("Start"))) return nullptr;
  return ClanDungeonModel::currentDungeon();
}

}  // namespace startup_test
