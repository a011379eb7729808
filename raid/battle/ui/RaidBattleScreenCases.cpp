// The attack summary for the screen check and the gallery: a clanmate's attack shared in clan
// chat. (A fight's own summary is met at the end of a fight, which its tests play.) And fights
// with their afflictions' stacks shown and with a lightning chain.
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clan/Clan.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "ui/OptionsController.h"
#include "ui/PanelFactory.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(raid, "battle-shared-summary", [] {
  RaidAttackSummaryData shared;
  shared.Type = RaidType::Clan;
  shared.TapCount = 42;
  shared.TotalDamage = 98765;
  shared.DamageFromTaps = 54321;
  shared.RaidTier = 1;
  shared.RaidLevel = 1;
  shared.PlayerName = "Borislav";
  shared.PlayerLevel = 7;
  shared.AvatarID = "Avatar1";
  return PanelFactory::CreateRaidAttackSummaryChatPanel(shared) != nullptr;
});

// A practice attack's own summary with a deck: each card's row, the lord's regions, and the
// retry and exit it offers.
SKYREND_SCREEN_CASE(raid, "battle-practice-summary", [] {
  RaidAttackSummaryData record;
  record.Type = RaidType::Practice;
  record.TapCount = 57;
  record.TotalDamage = 1.234e6;
  record.DamageFromTaps = 4.56e5;
  record.PlayerLevel = 12;
  record.CardContributions = {{RaidCardID::MoonBeam, {2.5e5, 4, 1}},
                              {RaidCardID::BurningAttack, {9.8e4, 3, 0}},
                              {RaidCardID::RazorWind, {4.1e5, 6, 2}}};
  record.PartsDamage = {{RaidEnemyPart::ArmorHead, 1.2e5}, {RaidEnemyPart::BodyHead, 3.4e4},
                        {RaidEnemyPart::BodyChestUpper, 5.6e5}, {RaidEnemyPart::ArmorArmUpperLeft, 7.8e3}};
  record.EnchantedParts = {RaidEnemyPart::ArmorHead};
  record.EnchantedHexColor = "B050E6FF";
  return PanelFactory::Open<RaidAttackSummaryPanel>(
             {.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
             [&](RaidAttackSummaryPanel& panel) { panel.Init(record, false, -1); }) != nullptr;
});

namespace {

// Taps the standing parts of the fight's lord, one a frame, once it can be hit, as a finger
// running over the lord would.
class FightTapper final : public platform::Component {
 public:
  int taps = 24;
  void Update() override {
    ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
    if (taps <= 0 || !fight || !fight->IsMonsterAttackable() || !fight->GorakLord()) return;
    static constexpr RaidEnemyPart kParts[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper,
                                               RaidEnemyPart::BodyArmUpperLeft, RaidEnemyPart::BodyLegUpperRight};
    const RaidEnemyPart part = kParts[static_cast<std::size_t>(taps) % std::size(kParts)];
    const RaidEnemyPartInfo* outer = fight->GorakLord()->GetOutermostPart(part, true);
    if (const RaidEnemyPartButton* button = outer ? fight->GetRaidEnemyButtonFromPart(outer->Part) : nullptr) {
      const platform::Vector3 at = button->GetBounds().center;
      fight->OnPlayerTappedMonsterPart({at.x, at.y}, outer->Part);
    }
    --taps;
  }
};

constexpr char kStacksCaseBonus[] = "ScreenCase.AfflictedChance";
constexpr char kChainCaseBonus[] = "ScreenCase.BurstChance";
bool stacksWereShown = false;
decltype(ClanHooks::Get().playerCode) savedPlayerCode;

// A practice fight on a lord of body parts and armour, every part `health`.
ClanDungeonScript* PracticeFight(const RaidDeckCards& deck, double health,
                                 std::vector<RaidBonusInfo> specialCards = {}) {
  platform::Json parts = platform::Json::array();
  for (RaidEnemyPart p : RaidEnemyModel::orderedBodyParts)
    parts.push_back({{"part_id", std::string(EnumName(p))}, {"current_hp", health}, {"total_hp", health}});
  for (RaidEnemyPart p : RaidEnemyModel::orderedArmorParts)
    parts.push_back({{"part_id", std::string(EnumName(p))}, {"current_hp", health}, {"total_hp", health}});
  const platform::Json lord{{"enemy_id", "Enemy1"}, {"current_hp", 5.6e5}, {"total_hp", 5.6e5}, {"parts", parts}};
  const platform::Json raid{{"area_id", "Area1"}, {"bonuses", platform::Json::array()},
                            {"blueprints", platform::Json::array({lord})}, {"sequence", platform::Json::array({"Enemy1"})},
                            {"currentIndex", 0}, {"current", lord}};
  const std::unique_ptr<RaidData> data = RaidData::TryParse(raid, RaidType::Practice);
  if (data) data->SpecialCardBonuses = std::move(specialCards);
  ClanDungeonScript* fight = data ? ClanDungeonModel::CreateClanDungeon(*data, deck, -1) : nullptr;
  if (fight) fight->ShowEndPanel = [](ClanDungeonScript&) {};
  return fight;
}

}  // namespace

// A practice fight a moment after the player started tapping, with affliction stacks shown: the
// icons of the deck's afflictions under the bars of the parts they hold, beams falling and the
// tactics card's glow at the player.
SKYREND_SCREEN_CASE(raid, "battle-fight-affliction-stacks", [] {
  RewardModel::ProcessRewards(ServerResponse(platform::Json::parse(
                                  R"({"rewards":[{"item_type":"card_skill","data":{"id":"PoisonAttack","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"BurningAttack","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"MoonBeam","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"TeamTactics","count":1}}]})")),
                              "Test", "", "", "rewards", false, {});
  OptionsController* options = OptionsController::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (!options || !bonuses) return false;
  stacksWereShown = options->showAfflictionStacksEnabled;
  options->SetShowAfflictionStacks(true);
  // Every tap lands an affliction, so a few taps show their stacks.
  bonuses->ModifyBonus(BonusType::AfflictedChance, ZVDouble(100), kStacksCaseBonus, true);
  platform::Json parts = platform::Json::array();
  for (RaidEnemyPart p : RaidEnemyModel::orderedBodyParts)
    parts.push_back({{"part_id", std::string(EnumName(p))}, {"current_hp", 5e4}, {"total_hp", 5e4}});
  for (RaidEnemyPart p : RaidEnemyModel::orderedArmorParts)
    parts.push_back({{"part_id", std::string(EnumName(p))}, {"current_hp", 2e4}, {"total_hp", 2e4}});
  const platform::Json lord{{"enemy_id", "Enemy1"}, {"current_hp", 5.6e5}, {"total_hp", 5.6e5}, {"parts", parts}};
  const platform::Json raid{{"area_id", "Area1"}, {"bonuses", platform::Json::array()},
                            {"blueprints", platform::Json::array({lord})}, {"sequence", platform::Json::array({"Enemy1"})},
                            {"currentIndex", 0}, {"current", lord}};
  const std::unique_ptr<RaidData> data = RaidData::TryParse(raid, RaidType::Practice);
  const RaidDeckCards deck{RaidCardID::PoisonAttack, RaidCardID::BurningAttack, RaidCardID::MoonBeam,
                           RaidCardID::TeamTactics};
  ClanDungeonScript* fight = data ? ClanDungeonModel::CreateClanDungeon(*data, deck, -1) : nullptr;
  if (!fight) return false;
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  fight->gameObject()->AddComponent<FightTapper>();
  return true;
}, ClanDungeonScript::kFirstLordEntrance + 0.9, [] {
  if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
  if (OptionsController* options = OptionsController::instance()) options->SetShowAfflictionStacks(stacksWereShown);
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(kStacksCaseBonus, true);
});

// A practice fight while the chain lightning holds its chain: a marker on each chained part and
// the bolts between them; the static card's sparks over the limbs it charges on.
SKYREND_SCREEN_CASE(raid, "battle-fight-chain-lightning", [] {
  RewardModel::ProcessRewards(ServerResponse(platform::Json::parse(
                                  R"({"rewards":[{"item_type":"card_skill","data":{"id":"ChainLightning","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"CelestialStatic","count":1}}]})")),
                              "Test", "", "", "rewards", false, {});
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return false;
  // Every tap procs, so a few taps chain their parts.
  bonuses->ModifyBonus(BonusType::BurstChance, ZVDouble(100), kChainCaseBonus, true);
  ClanDungeonScript* fight = PracticeFight({RaidCardID::ChainLightning, RaidCardID::CelestialStatic}, 5e4);
  if (!fight) return false;
  fight->gameObject()->AddComponent<FightTapper>();
  return true;
}, ClanDungeonScript::kFirstLordEntrance + 0.9, [] {
  if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(kChainCaseBonus, true);
});

// A practice fight after nine earlier Mirror Force uses: two clanmates in their own looks, their
// names over them, stand beside the player and strike with his taps.
SKYREND_SCREEN_CASE(raid, "battle-fight-mirror-force", [] {
  RewardModel::ProcessRewards(ServerResponse(platform::Json::parse(
                                  R"({"rewards":[{"item_type":"card_skill","data":{"id":"MirrorForce","count":1}}]})")),
                              "Test", "", "", "rewards", false, {});
  BonusModel* bonuses = BonusModel::instance();
  ClanModel* clans = ClanModel::instance();
  if (!bonuses || !clans) return false;
  // Without an account the player is given a code of his own, so the clan knows him.
  std::string own = ClanHooks::Get().playerCode();
  if (own.empty()) {
    savedPlayerCode = ClanHooks::Get().playerCode;
    ClanHooks::Get().playerCode = [] { return std::string("ME0001"); };
    own = "ME0001";
  }
  platform::Json members = platform::Json::array(
      {{{"player_code", own}, {"name", "Ann"}, {"role", "Leader"}},
       {{"player_code", "P1"}, {"name", "Bo"}, {"role", "CoLeader"},
        {"equipment", {{"Hat", "Hat_HelmHorned"}, {"Suit", "Suit_ArmorRed"}, {"Weapon", "Weapon_BattleAxe"}}}},
       {{"player_code", "P2"}, {"name", "Cy"}, {"role", "Elder"},
        {"equipment", {{"Hat", "Hat_Cat"}, {"Suit", "Suit_ArmorIce"}, {"Weapon", "Weapon_Beam"}}}}});
  clans->SetMyClan(Clan(platform::Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
  bonuses->ModifyBonus(BonusType::BurstChance, ZVDouble(100), kChainCaseBonus, true);
  ClanDungeonScript* fight = PracticeFight({RaidCardID::MirrorForce}, 5e4, {RaidBonusInfo(BonusType::MirrorForceBoost, 0.9)});
  if (!fight) return false;
  fight->gameObject()->AddComponent<FightTapper>();
  return true;
}, ClanDungeonScript::kFirstLordEntrance + 0.9, [] {
  if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(kChainCaseBonus, true);
  if (ClanModel* clans = ClanModel::instance()) clans->SetMyClan(std::nullopt);
  if (savedPlayerCode) ClanHooks::Get().playerCode = std::exchange(savedPlayerCode, {});
});
