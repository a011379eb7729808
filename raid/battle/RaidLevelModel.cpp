/*
 * Turns the rows of the raid documents into lookup tables and answers questions about tiers,
 * levels, prizes, ticket bonuses, area icons and labels. Awake parses the rows into flat lists;
 * once the game has loaded, OnGameLoaded builds from them the keyed maps, the number of levels in
 * each tier and the running area counts. Lookups in those tables find nothing before that step.
 * Master tier rows have their own list and map but share the two count tables with the standard
 * rows, so a master refresh takes its old counts out before adding new ones.
 */
#include "raid/battle/RaidLevelModel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "server/ServerVarsModel.h"

// Reads documents only.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidAreaModel"), RaidLevelModel);

namespace {
constexpr const char* kLog = "raid";

// Prints with the stream's default six significant digits, so 1234567 becomes 1.23457e+06. That
// suits the wide range of health values in the ToString texts but is not exact enough to read
// back.
std::string Num(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Splits a cell at its commas, trims spaces and keeps the order and any repeats. Empty pieces and
// names that resolve to None are dropped, so the list may be shorter than the cell suggests and is
// empty for an empty cell.
std::vector<RaidEnemy> ParseEnemies(std::string_view cell) {
  std::vector<RaidEnemy> out;
  std::size_t start = 0;
  // The bound includes the cell's size because start may sit just past a trailing comma; substr
  // gives an empty piece there. The last piece sets end to the size, so start becomes size + 1 and
  // the loop stops.
  while (start <= cell.size()) {
    std::size_t end = cell.find(',', start);
    if (end == std::string_view::npos) end = cell.size();
    std::string_view piece = cell.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) {
      const RaidEnemy enemy = ZVTool::GetEnum<RaidEnemy>(piece, true, false, RaidEnemy::None);
      if (enemy != RaidEnemy::None) out.push_back(enemy);
    }
    start = end + 1;
  }
  return out;
}

// Keeps one row for each tier and level. A later duplicate replaces the earlier row at its old
// position, so the order stays and the level counts, which add one per row, are not raised twice.
void Upsert(std::vector<ParsedRaidLevelInfo>& rows, ParsedRaidLevelInfo row) {
  auto same = std::find_if(rows.begin(), rows.end(), [&](const ParsedRaidLevelInfo& r) {
    return r.TierID == row.TierID && r.LevelID == row.LevelID;
  });
  if (same != rows.end()) {
    *same = std::move(row);
  } else {
    rows.push_back(std::move(row));
  }
}
}  // namespace

// Lists the player's prizes above 0 in a fixed order, each with its reward id and text key.
// TicketClanReward is left out, so a level that pays clan tickets alone gives an empty list.
std::vector<RaidPrizeData::Prize> RaidPrizeData::GetAllRewardValues() const {
  std::vector<Prize> out;
  auto add = [&](double amount, const char* id, const char* text) {
    if (amount > 0) out.push_back({id, amount, text});
  };
  add(XPPlayerReward, "playerRaidXP", "PLAYER_RAID_XP");
  add(WildCardPlayerReward, "RaidWildcard", "RAID_WILDCARD");
  add(CardPlayerReward, "SingleCard", "CARDS");
  add(ScrollPlayerReward, "iconScroll", "SCROLL_UPGRADE");
  add(FortuneScrollPlayerReward, "iconFortuneScroll", "PREMIUM_SCROLL_UPGRADE");
  return out;
}

std::string RaidPrizeData::ToString() const {
  return "TicketClanReward:" + std::to_string(TicketClanReward) +
         ", XPPlayerReward:" + Num(XPPlayerReward) +
         ", WildCardPlayerReward:" + std::to_string(WildCardPlayerReward) +
         ", CardPlayerReward:" + std::to_string(CardPlayerReward) +
         ", ScrollPlayerReward:" + std::to_string(ScrollPlayerReward) +
         ", FortuneScrollPlayerReward:" + std::to_string(FortuneScrollPlayerReward);
}

// Reads the two key cells first and gives up on a row without a usable key. Other cells that
// cannot be read fall back to their defaults instead of rejecting the row.
bool ParsedRaidLevelInfo::TryParse(const InfoDoc& doc, int r, ParsedRaidLevelInfo& out) {
  // Clears what the caller's object held, so no value from an earlier row can survive.
  out = ParsedRaidLevelInfo{};
  out.TierID = doc.TryGetCellOrDefault<int>(r, "TierID", 0, false);
  out.LevelID = doc.TryGetCellOrDefault<int>(r, "LevelID", 0, false);
  if (out.TierID <= 0 || out.LevelID <= 0) return false;
  out.AreaID = doc.TryGetCellOrDefault<RaidArea>(r, "AreaID", RaidArea::None, false);
  out.EnemyIDs = ParseEnemies(doc.GetCellText(r, "EnemyIDs", false));
  out.TicketCost = doc.TryGetCellOrDefault<int>(r, "TicketCost", 0, false);
  out.Prizes.TicketClanReward = doc.TryGetCellOrDefault<int>(r, "TicketClanReward", 0, false);
  out.Prizes.XPPlayerReward = doc.TryGetCellOrDefault<double>(r, "XPPlayerReward", 0.0, false);
  out.Prizes.WildCardPlayerReward =
      doc.TryGetCellOrDefault<int>(r, "WildCardPlayerReward", 0, false);
  out.Prizes.CardPlayerReward = doc.TryGetCellOrDefault<int>(r, "CardPlayerReward", 0, false);
  out.Prizes.ScrollPlayerReward = doc.TryGetCellOrDefault<int>(r, "ScrollPlayerReward", 0, false);
  out.Prizes.FortuneScrollPlayerReward =
      doc.TryGetCellOrDefault<int>(r, "FortuneScrollPlayerReward", 0, false);
  out.AttacksPerReset = doc.TryGetCellOrDefault<int>(r, "AttacksPerReset", 0, false);
  out.HolidayCurrencyPerAttack =
      doc.TryGetCellOrDefault<int>(r, "HolidayCurrencyPerAttack", 0, false);
  out.BaseHP = doc.TryGetCellOrDefault<double>(r, "BaseHP", 0.0, false);
  out.GorakCount = doc.TryGetCellOrDefault<int>(r, "GorakCount", 0, false);
  out.HasArmor = doc.TryGetCellOrDefault<bool>(r, "HasArmor", false, false);
  out.AreaBonuses = doc.TryGetCellOrDefault<int>(r, "AreaBonuses", 0, false);
  out.EnemyBonuses = doc.TryGetCellOrDefault<int>(r, "EnemyBonuses", 0, false);
  out.EnchantedArmour = doc.TryGetCellOrDefault<int>(r, "EnchantedArmour", 0, false);
  out.TotalHP = doc.TryGetCellOrDefault<double>(r, "TotalHP", 0.0, false);
  out.AdvancedStart = doc.TryGetCellOrDefault<double>(r, "AdvancedStart", 0.0, false);
  out.BucketsOfDamage = doc.TryGetCellOrDefault<int>(r, "BucketsOfDamage", 0, false);
  // The default is 1, not 0, because the effect counts as a battle scar above 1; a document
  // without this column therefore has none.
  out.BattleScarEffect = doc.TryGetCellOrDefault<double>(r, "BattleScarEffect", 1.0, false);
  return true;
}

// Describes the row in one line for reading. EnchantedArmour, AdvancedStart, BucketsOfDamage and
// BattleScarEffect are not part of the text.
std::string RaidLevelInfo::ToString() const {
  std::string enemies;
  for (RaidEnemy e : EnemyIDs) enemies += (enemies.empty() ? "" : ",") + std::string(EnumName(e));
  return "TierID:" + std::to_string(TierID) + ", LevelID:" + std::to_string(LevelID) +
         ", AreaID:" + std::string(EnumName(AreaID)) + ", EnemyIDs:" + enemies +
         ", TicketCost:" + std::to_string(TicketCost) + ", RaidPrizeData:[" + Prizes.ToString() +
         "], HolidayCurrencyPerAttack:" + std::to_string(HolidayCurrencyPerAttack) +
         ", AttacksPerReset:" + std::to_string(AttacksPerReset) + ", BaseHP:" + Num(BaseHP) +
         ", GorakCount:" + std::to_string(GorakCount) + ", HasArmor:" +
         (HasArmor ? "True" : "False") + ", AreaBonuses:" + std::to_string(AreaBonuses) +
         ", EnemyBonuses:" + std::to_string(EnemyBonuses) + ", TotalHP:" + Num(TotalHP);
}

std::optional<RaidFastCompletionInfo> RaidFastCompletionInfo::TryParse(const InfoDoc& doc, int r) {
  RaidFastCompletionInfo info;
  // The three cells are required: the chain stops at the first one that fails, and the caller gets
  // no value rather than a half-filled one.
  const bool ok = doc.TryGetCell<int>(r, "RaidDuration", info.raidDuration, true) &&
                  doc.TryGetCell<int>(r, "BonusStages", info.bonusStages, true) &&
                  doc.TryGetCell<float>(r, "ClanXPMultiplier", info.clanXpMultiplier, true);
  if (!ok) return std::nullopt;
  return info;
}

// Reads one tier's bonus from a row. For tier 3 the column is BonusTier3, and its cell must hold a
// bonus name and a number joined by one colon; anything else gives no value, so a row may hold a
// bonus for some tiers and not for others.
std::optional<RaidTicketBoostInfo::TicketBonus> RaidTicketBoostInfo::TicketBonus::TryParse(
    const InfoDoc& doc, int r, int tier) {
  TicketBonus bonus;
  bonus.TicketAmount = doc.TryGetCellOrDefault<int>(r, "TicketAmount", 0, false);
  const std::string_view cell = doc.GetCellText(r, "BonusTier" + std::to_string(tier), false);
  const std::size_t colon = cell.find(':');
  // The second search rejects a cell with two colons, whose split would be unclear.
  if (colon == std::string_view::npos || cell.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  const std::string_view name = cell.substr(0, colon), amount = cell.substr(colon + 1);
  if (name.empty() || amount.empty()) return std::nullopt;
  bonus.Type = ZVTool::GetEnum<BonusType>(name, true, false, BonusType::None);
  std::string failure;
  double value = 0;
  // An unknown bonus name or an amount that is not a number rejects the cell. The number is
  // converted as a double and narrowed to float below.
  if (bonus.Type == BonusType::None || !InfoDocCell::Convert(amount, value, failure))
    return std::nullopt;
  bonus.BonusAmount = static_cast<float>(value);
  return bonus;
}

// Rebuilds the table from nothing, going through the document once per tier. The lists must end up
// in ascending ticket order, because FindBonus stops at the first amount that is too high and
// GetMinTicketBoostInfo returns the first one above its base.
void RaidTicketBoostInfo::ParseInfoDoc(const InfoDoc& doc, const std::set<int>& tiers) {
  allTicketBonus.clear();
  for (int tier : tiers) {
    // Indexing creates the tier's list even if no row has a bonus for it, so a known tier may have
    // an empty list while an unknown tier has no entry.
    std::vector<TicketBonus>& list = allTicketBonus[tier];
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      if (auto bonus = TicketBonus::TryParse(doc, r, tier)) list.push_back(*bonus);
    }
    // The stable sort keeps document order among equal ticket amounts. FindBonus then settles on
    // the last of them and GetTicketBonusIndex on the first.
    std::stable_sort(list.begin(), list.end(), [](const TicketBonus& a, const TicketBonus& b) {
      return a.TicketAmount < b.TicketAmount;
    });
  }
}

// Returns null for a tier without an entry. The pointer refers into the table, so it must not be
// kept across another ParseInfoDoc.
const std::vector<RaidTicketBoostInfo::TicketBonus>* RaidTicketBoostInfo::List(int tier) const {
  const auto it = allTicketBonus.find(tier);
  return it == allTicketBonus.end() ? nullptr : &it->second;
}

// Finds the highest bonus already reached. With steps at 10, 20 and 50 tickets, 35 gives the bonus
// at 20, 50 gives the one at 50, and 5 gives none.
std::optional<RaidTicketBoostInfo::TicketBonus> RaidTicketBoostInfo::FindBonus(int amount,
                                                                               int tier) const {
  const auto* list = List(tier);
  if (!list) return std::nullopt;
  std::optional<TicketBonus> found;
  for (const TicketBonus& b : *list) {
    if (b.TicketAmount > amount) break;
    found = b;
  }
  return found;
}

// Finds the next bonus still to be reached, strictly above the base. With steps at 10, 20 and 50,
// a base of 20 gives 50, and a base of 50 gives none.
std::optional<RaidTicketBoostInfo::TicketBonus> RaidTicketBoostInfo::GetMinTicketBoostInfo(
    int tier, int base) const {
  const auto* list = List(tier);
  if (!list) return std::nullopt;
  for (const TicketBonus& b : *list) {
    if (b.TicketAmount > base) return b;
  }
  return std::nullopt;
}

// Compares each entry rather than taking the last, so it does not rely on the order; among equal
// highest amounts the first wins.
std::optional<RaidTicketBoostInfo::TicketBonus> RaidTicketBoostInfo::GetMaxTicketBoostInfo(
    int tier) const {
  const auto* list = List(tier);
  if (!list || list->empty()) return std::nullopt;
  const TicketBonus* best = &list->front();
  for (const TicketBonus& b : *list) {
    if (b.TicketAmount > best->TicketAmount) best = &b;
  }
  return *best;
}

// Matches on the ticket amount alone and ignores the bonus type and size. The result is a position
// in the sorted list, or -1.
int RaidTicketBoostInfo::GetTicketBonusIndex(int tier, const TicketBonus& bonus) const {
  const auto* list = List(tier);
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].TicketAmount == bonus.TicketAmount) return static_cast<int>(i);
  }
  return -1;
}

// Accepts what GetTicketBonusIndex returns, including -1, which gives no value like any index out
// of range.
std::optional<RaidTicketBoostInfo::TicketBonus> RaidTicketBoostInfo::GetTicketBonusAtIndex(
    int tier, int index) const {
  const auto* list = List(tier);
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return std::nullopt;
  return (*list)[static_cast<std::size_t>(index)];
}

// The order matters: the ticket boosts take their tiers from the two level lists, so both have to
// be filled first.
void RaidLevelModel::Awake() {
  ParseRaidLevelInfo(InfoDocs::GetInfoDoc("RaidLevelInfo"), false);
  ParseRaidLevelInfo(InfoDocs::GetInfoDoc("RaidMasterTierLevelInfo"), true);
  ParseTicketBoostInfo(InfoDocs::GetInfoDoc("RaidTicketBoostInfo"));
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); });
  // Covers a model that wakes after the step has passed. If the callback runs as well, isInit
  // turns the second call into nothing.
  if (LoadChain::Reached(LoadStep::GameLoaded)) OnGameLoaded();
}

void RaidLevelModel::OnDestroy() {
  // The callback holds `this`, so its connection is given up when the component is destroyed.
  gameLoaded_ = {};
}

// Replaces one of the two row lists and leaves the other alone. The lookup maps do not change
// here; they follow in OnGameLoaded or, for master rows, in a refresh.
void RaidLevelModel::ParseRaidLevelInfo(const InfoDoc& doc, bool masterTier) {
  std::vector<ParsedRaidLevelInfo>& rows =
      masterTier ? allParsedRaidMasterTierLevelInfo : allParsedRaidLevelInfo;
  rows.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    ParsedRaidLevelInfo row;
    if (ParsedRaidLevelInfo::TryParse(doc, r, row)) Upsert(rows, std::move(row));
  }
}

void RaidLevelModel::ParseTicketBoostInfo(const InfoDoc& doc) {
  // The tier list needs both level documents: before the game loads, take it from the rows.
  std::set<int> tiers;
  for (const auto& row : allParsedRaidLevelInfo) tiers.insert(row.TierID);
  // The first master row gives the tier for the whole master list, as it does in GetMasterTier.
  if (!allParsedRaidMasterTierLevelInfo.empty() && allParsedRaidMasterTierLevelInfo.front().TierID > 0)
    tiers.insert(allParsedRaidMasterTierLevelInfo.front().TierID);
  TicketBoostInfo.ParseInfoDoc(doc, tiers);
}

// Builds the tables once; later calls return at the guard. Standard rows go in first, and the
// master refresh then adds its own rows to the same count tables.
void RaidLevelModel::OnGameLoaded() {
  if (isInit) return;
  isInit = true;
  allRaidLevelInfo.clear();
  MaxStandardRaidTier = 0;
  tierIDToNumberOfLevels.clear();
  areaCountDict.clear();
  for (const ParsedRaidLevelInfo& row : allParsedRaidLevelInfo) {
    allRaidLevelInfo[{row.TierID, row.LevelID}] = RaidLevelInfo(row);
    MaxStandardRaidTier = std::max(MaxStandardRaidTier, row.TierID);
    ++tierIDToNumberOfLevels[row.TierID];
  }
  CacheAreaCount(allParsedRaidLevelInfo);
  RefreshAllRaidMasterTierInfoAndCaches();
}

// Rebuilds the master tier's map and counts from its parsed rows, and can be repeated without
// changing the result.
void RaidLevelModel::RefreshAllRaidMasterTierInfoAndCaches() {
  allRaidMasterTierLevelInfo.clear();
  for (const ParsedRaidLevelInfo& row : allParsedRaidMasterTierLevelInfo) {
    // The old counts are removed in a loop of their own. Without it, a second refresh of a tier
    // with 10 levels would count 20; erasing inside the loop below would leave 1, as each row
    // would wipe the count so far.
    tierIDToNumberOfLevels.erase(row.TierID);
    areaCountDict.erase({row.TierID, row.LevelID});
  }
  for (const ParsedRaidLevelInfo& row : allParsedRaidMasterTierLevelInfo) {
    allRaidMasterTierLevelInfo[{row.TierID, row.LevelID}] = RaidLevelInfo(row);
    ++tierIDToNumberOfLevels[row.TierID];
  }
  CacheAreaCount(allParsedRaidMasterTierLevelInfo);
}

void RaidLevelModel::MasterTierSeasonChangedHandler(bool reset) {
  if (reset) RefreshAllRaidMasterTierInfoAndCaches();
}

// Stores for each level how often each area has come up in its tier so far, this level included.
// If levels 1 to 3 use areas A, B and A, level 3 holds A 2 and B 1. Each level starts from a copy
// of the one before it, so a tier's rows must come in ascending level order.
void RaidLevelModel::CacheAreaCount(const std::vector<ParsedRaidLevelInfo>& rows) {
  for (const ParsedRaidLevelInfo& row : rows) {
    const TierLevelKey key{row.TierID, row.LevelID};
    // An existing entry is kept as it is, which is why callers clear or erase the old counts
    // first.
    if (areaCountDict.contains(key)) continue;
    std::map<RaidArea, int> counts;
    if (row.LevelID >= 2) {
      // If the level before has no entry, the counts start again from nothing.
      const auto previous = areaCountDict.find({row.TierID, row.LevelID - 1});
      if (previous != areaCountDict.end()) counts = previous->second;
    }
    ++counts[row.AreaID];
    areaCountDict[key] = std::move(counts);
  }
}

// Chooses the map by tier, so master levels are never looked up among the standard ones. The
// pointer refers into that map and lasts until the map is rebuilt; an unknown pair gives null,
// logged unless the caller turns that off.
const RaidLevelInfo* RaidLevelModel::GetRaidLevelInfo(int tier, int level, bool printError) const {
  const bool master = IsMasterTier(tier);
  const auto& map = master ? allRaidMasterTierLevelInfo : allRaidLevelInfo;
  const auto it = map.find({tier, level});
  if (it != map.end()) return &it->second;
  if (printError) {
    platform::LogError(kLog, std::string(master ? "allRaidMasterTierLevelInfo does not contain "
                                                  "level info for Master Tier, Level: "
                                                : "allCombinedRaidLevelInfo does not contain "
                                                  "level info for Tier, Level: ") +
                                 std::to_string(tier) + ", " + std::to_string(level));
  }
  return nullptr;
}

bool RaidLevelModel::HasTierLevelCombination(int tier, int level) const {
  return GetRaidLevelInfo(tier, level, false) != nullptr;
}

int RaidLevelModel::GetNumberOfLevelsInTier(int tier) const {
  const auto it = tierIDToNumberOfLevels.find(tier);
  return it == tierIDToNumberOfLevels.end() ? 0 : it->second;
}

// Gives the tier of the first master row, or -1 without such rows. It does not ask whether a
// season is running; callers that care check that themselves.
int RaidLevelModel::GetMasterTier() const {
  return allParsedRaidMasterTierLevelInfo.empty() ? -1 : allParsedRaidMasterTierLevelInfo.front().TierID;
}

int RaidLevelModel::GetMaxTier() const {
  return IsMasterTierActiveAndRunning() ? GetMasterTier() : MaxStandardRaidTier;
}

// Takes the standard tiers as numbered from 1 without gaps, so the highest number is also their
// count; a running season adds one.
int RaidLevelModel::GetNumberOfTiers() const {
  return MaxStandardRaidTier + (IsMasterTierActiveAndRunning() ? 1 : 0);
}

// Limits a tier to what can be played now. With 4 standard tiers, 9 becomes 4, or the master tier
// during a season, and 0 or less becomes 1.
int RaidLevelModel::GetClampedTier(int tier) const {
  if (tier > MaxStandardRaidTier) return GetMaxTier();
  return tier < 2 ? 1 : tier;
}

// Includes the master tier whenever it has rows, with or without a running season.
std::set<int> RaidLevelModel::GetAllTierValues() const {
  std::set<int> tiers;
  for (const auto& row : allParsedRaidLevelInfo) tiers.insert(row.TierID);
  if (GetMasterTier() > 0) tiers.insert(GetMasterTier());
  return tiers;
}

// With 4 standard tiers and no season, 3 leads to 4, and 4 leads to 1 if circular or else stays 4.
// During a season 4 leads to the master tier, whatever its number. Staying put at the top is what
// DoesNextTierExist tests for.
int RaidLevelModel::GetNextTier(int tier, bool isCircular) const {
  if (isCircular && tier == GetMaxTier()) return 1;
  if (tier >= MaxStandardRaidTier && IsMasterTierActiveAndRunning())
    return std::max(GetMasterTier(), MaxStandardRaidTier);
  return std::min(tier + 1, MaxStandardRaidTier);
}

// Without the circular option tier 1 gives 0, which is no real tier but serves
// GetPracticeArenaLevel as the lower end of the first tier's share. The master tier steps down to
// the highest standard one.
int RaidLevelModel::GetPreviousTier(int tier, bool isCircular) const {
  if (tier == 1 && isCircular) {
    return IsMasterTierActiveAndRunning() ? GetMasterTier() : MaxStandardRaidTier;
  }
  if (IsMasterTier(tier)) return MaxStandardRaidTier;
  return tier - 1;
}

// Moves to the next level of the tier, then to level 1 of the next tier. If tier 2 has 10 levels,
// level 10 leads to tier 3, level 1; past the end of the highest tier the last level is returned
// again.
TierLevelKey RaidLevelModel::GetNextLevel(int tier, int level, bool isCircular) const {
  if (GetNumberOfLevelsInTier(tier) >= level + 1) return {tier, level + 1};
  if (tier < GetMaxTier()) return {GetNextTier(tier, isCircular), 1};
  return {tier, GetNumberOfLevelsInTier(tier)};
}

// Gives the upper end of a tier's share of the whole ladder. With 4 standard tiers and a season
// there are 5, so tier 2 gives 0.4.
float RaidLevelModel::GetTierPercentage(int tier) const {
  const int tiers = GetNumberOfTiers();
  if (tiers <= 0) return 1;
  // The minimum turns the master tier's number, which may be far above the others, into the place
  // right after the last standard tier: 5 of 5 in that example.
  return static_cast<float>(std::min(MaxStandardRaidTier + 1, tier)) / static_cast<float>(tiers);
}

namespace {
// Gives the player's raid level as a fraction of the highest one. An unset source or a maximum
// below 1 counts as 1, which also avoids dividing by zero.
float RaidLevelRatio(const std::function<std::pair<int, int>()>& source) {
  const auto [level, max] = source ? source() : std::pair{1, 1};
  return max < 1 ? 1.0f : static_cast<float>(level) / static_cast<float>(max);
}
}  // namespace

// Spreads the player's progress evenly over the tiers, rounding up. At raid level 3 of 8 with 4
// tiers, 0.375 * 4 is 1.5, so the tier is 2; a ratio of 0 is raised to tier 1.
int RaidLevelModel::GetPracticeArenaTier() const {
  const float r = RaidLevelRatio(PlayerRaidLevelAndMax);
  int tier = static_cast<int>(std::ceil(r * static_cast<float>(GetNumberOfTiers())));
  // A result beyond the standard tiers is a place in the ladder, not a tier number, so it is
  // exchanged for the master tier's real one.
  if (tier > MaxStandardRaidTier) tier = GetMasterTier();
  return tier < 2 ? 1 : tier;
}

// Finds how far the player's ratio lies inside the chosen tier's share and spreads that over its
// levels. At 3 of 8 with 4 tiers, tier 2 runs from 0.25 to 0.5, so 0.375 is halfway and 10 levels
// give level 5.
int RaidLevelModel::GetPracticeArenaLevel() const {
  const float r = RaidLevelRatio(PlayerRaidLevelAndMax);
  const int tier = GetPracticeArenaTier();
  const float p0 = GetTierPercentage(GetPreviousTier(tier, false));
  const float p1 = GetTierPercentage(tier);
  // Without tiers both ends are 1 and the share has no width, so the ratio itself is used instead
  // of dividing by zero.
  const float f = p1 - p0 > 0 ? (r - p0) / (p1 - p0) : r;
  const int level =
      static_cast<int>(std::ceil(f * static_cast<float>(GetNumberOfLevelsInTier(tier))));
  return level < 2 ? 1 : level;
}

// Reads the last level of the highest standard tier, taking levels as numbered from 1 without
// gaps, and falls back to the server's default if that row is missing. The master tier plays no
// part.
double RaidLevelModel::GetMaxClanAdvancedStart() const {
  const int levels = GetNumberOfLevelsInTier(MaxStandardRaidTier);
  const auto it = allRaidLevelInfo.find({MaxStandardRaidTier, levels});
  return it != allRaidLevelInfo.end() ? it->second.AdvancedStart
                                      : ServerVarsModel::clanDefaultAdvancedStartPercent;
}

// Reads the running count made by CacheAreaCount. A level without counts, or an area that has not
// come up by that level, is logged and gives 0.
int RaidLevelModel::GetNumberOfAreaOccurences(int tier, int level, RaidArea area) const {
  const auto it = areaCountDict.find({tier, level});
  const std::string key = "TierLevelKey(" + std::to_string(tier) + ", " + std::to_string(level) + ")";
  if (it == areaCountDict.end()) {
    platform::LogError(kLog, "areaCountDict does not contain " + key);
    return 0;
  }
  const auto count = it->second.find(area);
  if (count == it->second.end()) {
    platform::LogError(kLog, "areaCountDict does not contain " + key + ", AreaID " +
                                 std::string(EnumName(area)));
    return 0;
  }
  return count->second;
}

// Cycles through an area's icons as the area returns within a tier. With 3 icons, occurrences 1,
// 2, 3 and 4 give 1, 2, 3 and 1. Fewer than 2 icons give 1 at once, which also keeps a count of 0
// out of the remainder.
int RaidLevelModel::GetRaidAreaIconIndex(int tier, int level, const RaidAreaInfo& area) const {
  if (area.IconCount < 2) return 1;
  // The remainder keeps the dividend's sign, as C++'s does.
  return ((GetNumberOfAreaOccurences(tier, level, area.AreaID) - 1) % area.IconCount) + 1;
}

std::string RaidLevelModel::GetAreaIcon(int tier, int level, const RaidAreaInfo& area) const {
  return std::string(EnumName(area.AreaID)) + "_" +
         std::to_string(GetRaidAreaIconIndex(tier, level, area));
}

// The master tier is tested first and shows its level without a tier number. For other tiers, -1
// in either place means there is nothing to show.
std::string RaidLevelModel::GetLocalizedTierLevelLabel(int tier, int level) const {
  if (IsMasterTier(tier)) return LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_LEVEL", level);
  if (tier == -1 || level == -1) return LocalizationModel::GetLocalizedString("NOT_APPLICABLE");
  return LocalizationModel::GetLocalizedStringFormat("TIER_LEVEL", tier, level);
}

std::string RaidLevelModel::GetLocalizedTierLevelLeaderboardLabel(int tier, int level) const {
  if (IsMasterTier(tier)) {
    return ZVTool::Format("{0} - {1}", LocalizationModel::GetLocalizedString("MASTER_M"), level);
  }
  if (tier == -1 || level == -1) return LocalizationModel::GetLocalizedString("NOT_APPLICABLE");
  return ZVTool::Format("{0}{1} - {2}", LocalizationModel::GetLocalizedString("TIER_T"), tier, level);
}

std::string RaidLevelModel::GetLocalizedTierLabel(int tier) const {
  if (IsMasterTier(tier)) return LocalizationModel::GetLocalizedString("MASTER_TIER");
  return LocalizationModel::GetLocalizedStringFormat("TIER", tier);
}

// An unknown level is logged by the lookup and counts as having no scars.
bool RaidLevelModel::HasBattleScars(int tier, int level) const {
  const RaidLevelInfo* row = GetRaidLevelInfo(tier, level, true);
  return row && row->HasBattleScars();
}
