// The solo raid's screens for the screen check and the gallery: a tower of five floors, the first
// cleared, the daily portal cleared and counting down, floor 2 to play with its lord and prizes.
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidSkillDeck.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// Feeds the solo raid model a made-up server reply, so the panels opened afterwards find a full
// tower. It returns false, leaving the model as it was, when the model or the level data is not
// there; a case that needs the tower calls this first and gives up on false.
bool TowerOpen() {
  SoloRaidModel* model = SoloRaidModel::instance();
  const RaidLevelInfo* level = RaidLevelModel::instance() ? RaidLevelModel::instance()->GetRaidLevelInfo(1, 1) : nullptr;
  // The check for an empty enemy list must come before the front() calls below, which are
  // undefined on an empty list.
  if (!model || !level || level->EnemyIDs.empty()) return false;
  // One reading of the clock serves all the dates, so their distances hold exactly: the portal was
  // cleared two hours ago and resets in five, and the three world dates follow two, three and four
  // days from now.
  const DateTime now = ZVTime::currentTimeUTC();
  Json layout = Json::array();
  for (int f = 1; f <= 5; ++f) {
    // Floors form a single chain: floor 1 leads to 2 and so on, while floor 5 has an empty list
    // and is the exit.
    layout.push_back(Json{{"floor_id", f},
                          {"connected_floors", f < 5 ? Json::array({f + 1}) : Json::array()},
                          {"is_entry_point", f == 1},
                          {"is_exit_point", f == 5}});
  }
  // The lord comes from the first enemy of level 1-1 with that level's armour and health. The same
  // object is used as the only blueprint and as the current lord, which is why currentIndex is 0.
  const Json lord = ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.front(), level->HasArmor, level->BaseHP, 1.0f);
  const Json floor{{"floor_id", 2},
                   {"current_attempt", 1},
                   {"max_attacks", 3},
                   {"rewards", "Diamonds:14,RaidCard:2,PlayerRaidXP:100"},
                   // The attack already made on the floor, as the server lists it.
                   {"attack_histories",
                    Json::array({{{"damage", 12480.0}, {"cards_used", {{"MoonBeam", 1}, {"RazorWind", 2}}}}})},
                   {"gorak_lords",
                    {{"sequence", {std::string(EnumName(level->EnemyIDs.front()))}},
                     {"blueprints", Json::array({lord})},
                     {"currentIndex", 0},
                     {"current", lord}}}};
  // The completed floor and floor_info must agree: floor 1 is done, so the floor described is 2.
  model->ParseSoloRaidDict(Json{{"universe_expiry_time", now.AddDays(2).ToString("o")},
                                {"current_universe_end_time", now.AddDays(3).ToString("o")},
                                {"next_universe_start_time", now.AddDays(4).ToString("o")},
                                {"world_id", 1},
                                {"max_world_id", 1},
                                {"last_completed_floor_id", 1},
                                {"bonus_xp_pool_remaining", 2500},
                                {"universe_layout", layout},
                                {"floor_info", floor},
                                {"farming_info",
                                 {{"floor_id", 0},
                                  {"completion_date", now.AddHours(-2).ToString("o")},
                                  {"farm_reset_time", now.AddHours(5).ToString("o")}}}});
  return true;
}

}  // namespace

SKYREND_SCREEN_CASE(raid, "solo-tower", [] {
  if (!TowerOpen()) return false;
  SoloRaidModel::instance()->CreateSoloRaidPanel(false);
  return true;
});
SKYREND_SCREEN_CASE(raid, "solo-floor-preview", [] {
  // A true result from TowerOpen also proves that the model exists, so it is used here without a
  // check.
  return TowerOpen() && SoloRaidModel::instance()->CreateSoloRaidPreviewPanel(2, true);
}, 1.0);
SKYREND_SCREEN_CASE(raid, "solo-help", [] { return PanelFactory::CreateSoloRaidHelpPanel() != nullptr; });
SKYREND_SCREEN_CASE(raid, "solo-downtime", [] {
  return PanelFactory::CreateSoloRaidDowntimePanel(ZVTime::currentTimeUTC().AddHours(30)) != nullptr;
});
// A floor's decks: one to fight with, one used already.
SKYREND_SCREEN_CASE(raid, "solo-deck-selector", [] {
  if (!TowerOpen()) return false;
  SoloRaidDeck deck;
  deck.Deck = RaidSkillDeck(4);
  // Indices 0 and 2 leave a gap at 1, so the panel has to draw an empty place between cards.
  deck.Deck.EquipRaidCard(RaidCardID::MoonBeam, 0);
  deck.Deck.EquipRaidCard(RaidCardID::RazorWind, 2);
  // Copied after the cards are equipped, so both decks hold the same cards and differ in the used
  // mark alone.
  SoloRaidDeck used = deck;
  used.IsUsed = true;
  return PanelFactory::CreateSoloRaidDeckSelectorPanel(2, {deck, used}) != nullptr;
});
