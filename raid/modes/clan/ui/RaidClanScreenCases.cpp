// The clan raid's screens for the screen check and the gallery: a player in a clan whose raid of
// the first level runs with two Gorak lords, one armoured with enchanted and broken parts.
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidSkillDeck.h"
#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"
#include "raid/modes/clan/ui/ClanAttackPanel.h"
#include "raid/modes/clan/ui/ClanPreviousContributionsPanel.h"
#include "raid/modes/clan/ui/DeckSelectorPanel.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "server/ServerVarsModel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// The player leads a clan of three; false without the clan model.
bool InAClan() {
  ClanModel* clans = ClanModel::instance();
  if (!clans) return false;
  const std::string me = ClanHooks::Get().playerCode();
  clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                             {"name", "Skyriders"},
                             {"clan_raid_tickets", 30},
                             {"clanMembers", Json::array({{{"player_code", me}, {"name", "Ann"}, {"role", "Leader"}},
                                                          {{"player_code", "P1"}, {"name", "Borislav"}, {"role", "Member"}},
                                                          {{"player_code", "P2"}, {"name", "Cy"}, {"role", "Member"}}})}}));
  clans->hasSeenRaidWelcomePanel = true;
  return true;
}

void LeaveTheClan() {
  if (ClanModel* clans = ClanModel::instance()) clans->SetMyClan(std::nullopt);
}

// The armoured lord with its head and chest enchanted and its left leg broken.
Json MarkedLord(double hp) {
  Json lord = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, true, hp, 1.0f);
  for (Json& part : lord["parts"]) {
    const std::string id = part["part_id"];
    if (id == "ArmorHead" || id == "ArmorChestUpper") part["enchanted"] = true;
    if (id.find("LegUpperLeft") != std::string::npos) part["current_hp"] = 0;
  }
  return lord;
}

// The clan's raid of tier 1 level 1, running for an hour, with its leaderboard.
bool RaidRunning() {
  const RaidLevelInfo* level = RaidLevelModel::instance() ? RaidLevelModel::instance()->GetRaidLevelInfo(1, 1) : nullptr;
  ClanRaidModel* raid = ClanRaidModel::instance();
  if (!level || !raid || !InAClan()) return false;
  const std::string me = ClanHooks::Get().playerCode();
  const Json armoured = MarkedLord(level->BaseHP);
  const Json bare = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy3, false, level->BaseHP, 1.0f);
  const Json reply{
      {"clan_raid",
       {{"raid_id", 7},
        {"tier", 1},
        {"level", 1},
        {"state", "Active"},
        {"area_id", std::string(EnumName(level->AreaID))},
        {"bonuses", Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}}})},
        {"max_potential_raid_attacks", 8},
        {"leaderboard", Json::array({{{"player_code", me}, {"name", "Ann"}, {"num_attacks", 2}, {"score", 43210.0}},
                                     {{"player_code", "P1"}, {"name", "Borislav"}, {"num_attacks", 1}, {"score", 9876.0}}})},
        {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
      {"player_raid", {{"is_participating", true}, {"attacks_remaining", 2}}},
      {"gorak_lords",
       {{"blueprints", Json::array({armoured, bare})},
        {"sequence", Json::array({"Enemy2", "Enemy3"})},
        {"currentIndex", 0},
        {"current", armoured}}},
      {"clan_raid_tickets", 30}};
  raid->UpdateRaidInfoFromDict(&reply);
  raid->HasRefreshedRaidData = true;
  return true;
}

// A deck of two owned cards, one of them waiting for copies to its next level: each case
// starts from a fresh game, where the deck holds no card.
bool DeckOfTwo() {
  RaidCardModel* cards = RaidCardModel::instance();
  if (cards == nullptr) return false;
  for (RaidCardID card : {RaidCardID::Fuse, RaidCardID::Shadow}) {
    const RaidCardInfo* info = cards->GetRaidCardInfo(card, true);
    if (info && !info->Unlocked()) cards->AddRaidCards(card, card == RaidCardID::Fuse ? 4 : 1);
  }
  RaidSkillDeck& deck = cards->GetActiveDeck();
  if (!deck.IsCardEquipped(RaidCardID::Fuse)) cards->EquipCardToActiveDeck(RaidCardID::Fuse, 0);
  if (!deck.IsCardEquipped(RaidCardID::Shadow)) cards->EquipCardToActiveDeck(RaidCardID::Shadow, 1);
  return true;
}

}  // namespace

SKYREND_SCREEN_CASE(raid, "clan-attack-info",
                    [] { return RaidRunning() && PanelFactory::CreateClanAttackInfoPanel() != nullptr; }, 0.7,
                    LeaveTheClan);
SKYREND_SCREEN_CASE(raid, "clan-deck-selector",
                    [] { return DeckOfTwo() && RaidRunning() && PanelFactory::CreateDeckSelectorPanel() != nullptr; }, 0.7,
                    LeaveTheClan);
SKYREND_SCREEN_CASE(raid, "clan-gorak-scars", [] {
  const GorakLordInfo lord(MarkedLord(1000), 1.0);
  return PanelFactory::CreateGorakBattleScarsPanel(lord) != nullptr;
});
SKYREND_SCREEN_CASE(raid, "clan-gorak-enchantment", [] {
  const GorakLordInfo lord(MarkedLord(1000), 1.0);
  return PanelFactory::CreateGorakEnchantmentPanel(lord) != nullptr;
});
// The attacks the members shared, as the server lists them: each a shared attack summary.
SKYREND_SCREEN_CASE(raid, "clan-attack-history", [] {
  if (!InAClan()) return false;
  auto shared = [](const std::string& from, const std::string& name, double damage, int hours) {
    const std::string attack = ServerVarsModel::raidAttackShareVersion + "," + std::to_string(damage) +
                               ",84,20130.2,1,3," + name + ",12,Clan,Avatar2,None,0,,0,0,"
                               "MoonBeam:14820.4:5:0,BurningAttack:9260:4:1,TeamTactics:0:3:0";
    return Json{{"message_type", "RaidAttackSummaryShare"},
                {"message", attack},
                {"player_from", from},
                {"name", name},
                {"timestamp", Json(ZVTime::currentTimeUTC().AddHours(-hours)).get<std::string>()}};
  };
  const Json body{{"messages", Json::array({shared(ClanHooks::Get().playerCode(), "Ann", 43210.5, 2),
                                            shared("P1", "Borislav", 9880.0, 1)})}};
  return PanelFactory::CreateClanAttackHistoryPanel(ClanAttackHistoryPanelScript::ParseAttackHistoryMessages(body)) !=
         nullptr;
}, 0.7, LeaveTheClan);
// The last raid's board as the server keeps it, each member's attacks out of the six it allowed.
SKYREND_SCREEN_CASE(raid, "clan-previous-contributions", [] {
  if (!InAClan()) return false;
  if (ClanRaidModel* raid = ClanRaidModel::instance()) raid->PreviousMaxPotentialAttacks = 6;
  const Json list = Json::array({{{"player_code", ClanHooks::Get().playerCode()}, {"name", "Ann"}, {"num_attacks", 4}, {"score", 98765.0}},
                                 {{"player_code", "P1"}, {"name", "Borislav"}, {"num_attacks", 3}, {"score", 54321.0}},
                                 {{"player_code", "P2"}, {"name", "Cy"}, {"num_attacks", 1}, {"score", 1200.0}}});
  return PanelFactory::CreateClanPreviousContributionsPanel(list) != nullptr;
}, 0.7, [] {
  if (ClanRaidModel* raid = ClanRaidModel::instance()) raid->PreviousMaxPotentialAttacks = 0;
  LeaveTheClan();
});
