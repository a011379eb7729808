/*
 * Turns the raid XP total into a player raid level and answers what that level is worth. Awake
 * reads the tables; totals from the save file, the server or AddPlayerExp all pass through
 * SetPlayerExp, which recalculates the level from the table and the cost bonus. A change of that
 * bonus recalculates it as well. Fields are set before events are raised, so listeners read the
 * new values, and a level change is announced before the XP change that caused it.
 */
#include "raid/cards/RaidTraitModel.h"

#include <algorithm>
#include <cmath>

#include "data/InfoDocs.h"
#include "formulas/RaidCardFormulas.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "shop/ui/TargetedBundleController.h"

// Awake connects to BonusModel's delegate, hence the order; without a BonusModel at that point,
// later bonus changes would not reach this model.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), RaidTraitModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, RaidTraitModel);
SKYREND_SERVER_SAVE_PARTICIPANT(RaidTraitModel);

namespace {

constexpr const char* kLog = "raid-cards";
constexpr const char* kXpKey = "total_raid_player_xp";

}  // namespace

RaidTraitModel::RaidTraitModel() = default;
RaidTraitModel::~RaidTraitModel() = default;

void RaidTraitModel::Awake() {
  ParseDocuments();
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonusUpdated_ = bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type != BonusType::PlayerRaidLevelCostReduction) return;
      const int before = playerRaidLevel_;
      RecalculatePlayerRaidLevel();
      // A cheaper level that raised the raid level may unlock bundles.
      if (playerRaidLevel_ > before) TargetedBundleController::CheckForNewBundles();
    });
  }
}

void RaidTraitModel::OnDestroy() {
  // The bonus callback captures this, so its connection is given up before the object goes.
  bonusUpdated_ = {};
}

void RaidTraitModel::ParseDocuments() {
  // Parsing again replaces both tables. The current level is not recalculated here; that waits for
  // the next new XP total or cost bonus change.
  allRaidPlayerInfo.clear();
  upgradeXPBonus.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("RaidPlayerInfo", true);
  std::map<int, RaidPlayerInfo> parsed;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    RaidPlayerInfo info;
    info.PlayerLevel = doc.TryGetCellOrDefault<int>(row, "PlayerLevel", 0, false);
    if (info.PlayerLevel <= 0) continue;
    info.ExperienceCost = doc.TryGetCellOrDefault<double>(row, "ExperienceCost", 0, false);
    info.DecksAvailable = doc.TryGetCellOrDefault<int>(row, "DecksAvailable", 0, false);
    info.SkillsPerDeck = doc.TryGetCellOrDefault<int>(row, "SkillsPerDeck", 0, false);
    info.ShopTier = doc.TryGetCellOrDefault<int>(row, "ShopTier", 0, false);
    // Keying by row keeps the document's order. If three rows hold PlayerLevel 1, 0 and 2, the
    // kept keys are 1 and 3, and the pass below turns them into levels 1 and 2.
    parsed[row + 1] = info;
  }
  // Level k is the k-th record read, so a skipped row never leaves a hole in the levels.
  int key = 1;
  for (const auto& [row, info] : parsed) allRaidPlayerInfo[key++] = info;
  const InfoDoc xp = InfoDocs::GetInfoDoc("RaidCardLevelRewardInfo", true);
  for (int row = 0; row < xp.GetRowCount(); ++row) {
    int level = 0, amount = 0;
    // A row counts only when both cells can be read, and a repeated CardLevel keeps the last
    // amount.
    if (xp.TryGetCell(row, "CardLevel", level, false) && xp.TryGetCell(row, "RaidXP", amount, false))
      upgradeXPBonus[level] = amount;
  }
}

void RaidTraitModel::SetPlayerExp(double xp) {
  // An unchanged total ends here without a recalculation or an event, so repeated syncs of the
  // same figure stay quiet.
  if (xp == playerExp_) return;
  playerExp_ = xp;
  RecalculatePlayerRaidLevel();
  PlayerRaidExperienceChangedDelegate.Invoke();
}

void RaidTraitModel::SetPlayerRaidLevel(int level) {
  // The inner max keeps the bounds valid while the table is empty; the level is then 1.
  level = std::clamp(level, 1, std::max(1, MaxPlayerRaidLevel()));
  if (level == playerRaidLevel_) return;
  playerRaidLevel_ = level;
  PlayerRaidLevelChangedDelegate.Invoke();
}

void RaidTraitModel::RecalculatePlayerRaidLevel() {
  // The same rule as the server's, which checks a clan's raid level requirement by it.
  std::map<int, double> costs;
  for (const auto& [level, info] : allRaidPlayerInfo) costs[level] = info.ExperienceCost;
  const BonusModel* bonuses = BonusModel::instance();
  // The bonus is a multiplier, with 1 meaning no reduction: at 0.5 a threshold of 300 is reached
  // with 150 XP.
  const double factor =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::PlayerRaidLevelCostReduction)) : 1.0;
  SetPlayerRaidLevel(RaidCardFormulas::PlayerLevelForXp(costs, playerExp_, factor));
}

void RaidTraitModel::SyncPlayerData(const platform::Json& dict) {
  // A dictionary without the key leaves the total alone here, whereas LoadFromServer would set it
  // to 0.
  if (!dict.is_object() || !dict.contains(kXpKey)) return;
  SetPlayerExp(ZVTool::GetValueOrDefault<double>(kXpKey, dict, 0.0));
}

// The pointer leads into allRaidPlayerInfo, so it must not be kept across a call to
// ParseDocuments.
const RaidPlayerInfo* RaidTraitModel::GetRaidPlayerInfo(int level) const {
  auto it = allRaidPlayerInfo.find(level);
  if (it == allRaidPlayerInfo.end()) {
    platform::LogError(kLog, "RaidPlayerInfo is null for player raid level: " + std::to_string(level));
    return nullptr;
  }
  return &it->second;
}

double RaidTraitModel::GetPlayerTraitValue(RaidPlayerTraitID trait, int level) const {
  const RaidPlayerInfo* info = GetRaidPlayerInfo(level);
  if (!info) return 0;
  switch (trait) {
    case RaidPlayerTraitID::PlayerLevel: return info->PlayerLevel;
    case RaidPlayerTraitID::ExperienceCost: return info->ExperienceCost;
    // A level outside the table has already returned 0 above, so the clamping in GetRaidBaseDamage
    // matters only to those who call it directly.
    case RaidPlayerTraitID::BaseDamage: return GetRaidBaseDamage(level);
    case RaidPlayerTraitID::DecksAvailable: return info->DecksAvailable;
    case RaidPlayerTraitID::SkillsPerDeck: return info->SkillsPerDeck;
    case RaidPlayerTraitID::ShopTier: return info->ShopTier;
    default: return 0;
  }
}

double RaidTraitModel::GetModifiedRaidPlayerExperienceCostWithBonus(double xp) const {
  const BonusModel* bonuses = BonusModel::instance();
  const double factor =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::PlayerRaidLevelCostReduction)) : 1.0;
  // Rounds down, so a cost of 101 at factor 0.5 becomes 50.
  return std::floor(factor * xp);
}

double RaidTraitModel::GetExpCost() const {
  // Searches the table directly, so a missing level gives 0 without the error GetRaidPlayerInfo
  // logs.
  auto it = allRaidPlayerInfo.find(playerRaidLevel_);
  return it == allRaidPlayerInfo.end() ? 0 : GetModifiedRaidPlayerExperienceCostWithBonus(it->second.ExperienceCost);
}

double RaidTraitModel::GetNextExpCost() const {
  const RaidPlayerInfo* next = GetRaidPlayerInfo(playerRaidLevel_ + 1);
  return next ? GetModifiedRaidPlayerExperienceCostWithBonus(next->ExperienceCost) : 0;
}

float RaidTraitModel::GetPercentToNextPlayerLevel() const {
  // Returning here at the top level also keeps GetNextExpCost from looking up a level past the
  // table and logging an error.
  if (playerRaidLevel_ >= MaxPlayerRaidLevel()) return 1;
  const double c = GetExpCost(), n = GetNextExpCost();
  // Two thresholds can be equal once scaled, which would divide by zero below. With costs of 100
  // and 300 and a total of 200, the result is 100 / 200 = 0.5.
  if (n - c <= 0) return 0;
  return static_cast<float>((playerExp_ - c) / (n - c));
}

float RaidTraitModel::GetPercentToMaxPlayerLevel() const {
  if (MaxPlayerRaidLevel() < 1) return 1;
  return static_cast<float>(playerRaidLevel_) / static_cast<float>(MaxPlayerRaidLevel());
}

double RaidTraitModel::GetRaidBaseDamage(int level) const {
  // Each level adds one point to the server's base. In a table of 3 levels, level 0 counts as 1
  // and level 9 as 3.
  return ServerVarsModel::RaidBaseDamage + std::clamp(level, 1, std::max(1, MaxPlayerRaidLevel()));
}

double RaidTraitModel::GetBaseDamageAmountIncrease() const {
  return playerRaidLevel_ < MaxPlayerRaidLevel() ? 1 : 0;
}

int RaidTraitModel::GetBonusXPFromCardLevel(int level) const {
  auto it = upgradeXPBonus.find(level);
  if (it == upgradeXPBonus.end()) {
    platform::LogError(kLog, "No Bonus XP at given level");
    // The -1 tells a missing level from a reward of 0 XP, so it has to be tested before the result
    // is added to a total.
    return -1;
  }
  return it->second;
}

void RaidTraitModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set(kXpKey, playerExp_);
}

void RaidTraitModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // The total goes in before the flag and the event, so whoever waits for the load finds the
  // loaded XP and level.
  SetPlayerExp(readFromThis.GetValueOrDefault<double>(kXpKey, 0.0));
  saveFileLoaded_ = true;
  RaidPlayerModelSaveFileLoadedDelegate.Invoke();
}

void RaidTraitModel::SyncToServer(const platform::Json& dict) {
  // Takes the total from the dictionary just as LoadFromServer does; a missing key sets it to 0.
  SetPlayerExp(ZVTool::GetValueOrDefault<double>(kXpKey, dict, 0.0));
}

void RaidTraitModel::LoadFromServer(const platform::Json& dict) {
  SetPlayerExp(ZVTool::GetValueOrDefault<double>(kXpKey, dict, 0.0));
}
