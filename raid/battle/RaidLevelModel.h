/*
 * Holds the row types, the ticket bonus table and the model that serves them. Rows pass through
 * two stages: lists of rows as parsed, then maps keyed by tier and level that are filled after the
 * game has loaded. GetMasterTier and GetAllTierValues read the lists and can answer early, while
 * level lookups need the maps. The season and the player's raid level are asked for through
 * replaceable callbacks on each call, so tier limits can change between two calls without a
 * reload.
 */
#pragma once
// The clan raid's ladder: one row per tier and level (area, lords, tickets, prizes, health), the
// master tier's rows, the ticket boosts, and the tier and level arithmetic the screens use.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "raid/RaidEnemyTypes.h"
#include "player/bonus/BonusType.h"

class InfoDoc;
struct RaidAreaInfo;

// Orders by tier and then by level, so {1, 9} comes before {2, 1} and a map keeps the levels of a
// tier together in ascending order.
struct TierLevelKey {
  int TierID = 0;
  int LevelID = 0;
  bool operator==(const TierLevelKey&) const = default;
  bool operator<(const TierLevelKey& o) const {
    return TierID != o.TierID ? TierID < o.TierID : LevelID < o.LevelID;
  }
};

struct RaidPrizeData {
  // One prize ready for display; GetAllRewardValues makes these for amounts above 0.
  struct Prize {
    std::string RewardID;
    double RewardAmount = 0;
    std::string RewardText;
    bool operator==(const Prize&) const = default;
  };
  int TicketClanReward = 0;
  double XPPlayerReward = 0;
  int WildCardPlayerReward = 0;
  int CardPlayerReward = 0;
  int ScrollPlayerReward = 0;
  int FortuneScrollPlayerReward = 0;

  std::vector<Prize> GetAllRewardValues() const;
  std::string ToString() const;
};

// One document row as parsed. The defaults double as the values for cells that cannot be read, so
// changing one here means changing it in TryParse too.
struct ParsedRaidLevelInfo {
  int TierID = 0;
  int LevelID = 0;
  RaidArea AreaID = RaidArea::None;
  // Holds no None entries, since unknown names are dropped while parsing; it can be empty.
  std::vector<RaidEnemy> EnemyIDs;
  int TicketCost = 0;
  RaidPrizeData Prizes;
  int AttacksPerReset = 0;
  int HolidayCurrencyPerAttack = 0;
  double BaseHP = 0;
  int GorakCount = 0;
  bool HasArmor = false;
  int AreaBonuses = 0;
  int EnemyBonuses = 0;
  int EnchantedArmour = 0;
  double TotalHP = 0;
  double AdvancedStart = 0;
  int BucketsOfDamage = 0;
  double BattleScarEffect = 1;

  // False for a row whose tier or level is 0 or less; the other cells are then not read.
  static bool TryParse(const InfoDoc& doc, int row, ParsedRaidLevelInfo& out);
  bool HasEnemyBonus() const { return EnemyBonuses > 0; }
  // An effect of 1 changes nothing, so scars start above it.
  bool HasBattleScars() const { return BattleScarEffect > 1; }
  bool HasEnchantedArmor() const { return EnchantedArmour > 0; }
};

// Adds no data to the parsed row; the separate type marks rows that have been copied into the
// lookup maps.
struct RaidLevelInfo : ParsedRaidLevelInfo {
  RaidLevelInfo() = default;
  explicit RaidLevelInfo(const ParsedRaidLevelInfo& row) : ParsedRaidLevelInfo(row) {}
  std::string ToString() const;
};

struct RaidFastCompletionInfo {
  int raidDuration = 0;
  int bonusStages = 0;
  float clanXpMultiplier = 0;
  static std::optional<RaidFastCompletionInfo> TryParse(const InfoDoc& doc, int row);
};

// Holds the bonuses a clan gets for spending more tickets, as a list of steps for each tier. The
// searches expect the order that ParseInfoDoc sets up.
class RaidTicketBoostInfo {
 public:
  static constexpr int MIN_TIER = 1;
  struct TicketBonus {
    int TicketAmount = 0;
    BonusType Type = BonusType::None;
    float BonusAmount = 0;
    static std::optional<TicketBonus> TryParse(const InfoDoc& doc, int row, int tier);
  };

  void ParseInfoDoc(const InfoDoc& doc, const std::set<int>& tiers);
  std::optional<TicketBonus> FindBonus(int ticketAmount, int tier) const;
  std::optional<TicketBonus> GetMinTicketBoostInfo(int tier, int baseAmount) const;
  std::optional<TicketBonus> GetMaxTicketBoostInfo(int tier) const;
  int GetTicketBonusIndex(int tier, const TicketBonus& bonus) const;
  std::optional<TicketBonus> GetTicketBonusAtIndex(int tier, int index) const;

  // Keyed by tier, each list in ascending TicketAmount. Code that fills it directly has to keep
  // that order.
  std::map<int, std::vector<TicketBonus>> allTicketBonus;

 private:
  const std::vector<TicketBonus>* List(int tier) const;
};

class RaidLevelModel final : public Singleton<RaidLevelModel> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Loading, public so tests hand in their own documents.
  void ParseRaidLevelInfo(const InfoDoc& doc, bool masterTier);
  void ParseTicketBoostInfo(const InfoDoc& doc);
  // Call it after the level documents are parsed; the first call builds the maps and later ones do
  // nothing.
  void OnGameLoaded();
  void RefreshAllRaidMasterTierInfoAndCaches();
  // Rebuilds the master tables if reset is true and otherwise leaves them alone.
  void MasterTierSeasonChangedHandler(bool reset);

  // The master-tier season and the player's raid level live with their own models; until
  // they answer, no season runs and the ratio is 1.
  std::function<bool()> IsMasterTierActiveAndRunning = [] { return false; };
  // The pair holds the current level first and the highest level second.
  std::function<std::pair<int, int>()> PlayerRaidLevelAndMax = [] { return std::pair{1, 1}; };

  // The model keeps ownership of the row; callers should check for null and not store the pointer
  // across a rebuild.
  const RaidLevelInfo* GetRaidLevelInfo(int tier, int level, bool printError = true) const;
  bool HasTierLevelCombination(int tier, int level) const;
  int GetNumberOfLevelsInTier(int tier) const;
  int GetMasterTier() const;
  bool IsMasterTier(int tier) const { return tier == GetMasterTier(); }
  int GetMaxTier() const;
  int GetNumberOfTiers() const;
  int GetClampedTier(int tier) const;
  std::set<int> GetAllTierValues() const;
  TierLevelKey GetNextLevel(int tier, int level, bool isCircular) const;
  int GetNextTier(int tier, bool isCircular) const;
  // Works because GetNextTier returns the same tier at the top of the ladder when it may not wrap.
  bool DoesNextTierExist(int tier) const { return tier < GetNextTier(tier, false); }
  int GetPreviousTier(int tier, bool isCircular) const;
  float GetTierPercentage(int tier) const;
  int GetPracticeArenaTier() const;
  int GetPracticeArenaLevel() const;
  double GetMaxClanAdvancedStart() const;
  int GetNumberOfAreaOccurences(int tier, int level, RaidArea area) const;
  int GetRaidAreaIconIndex(int tier, int level, const RaidAreaInfo& area) const;
  std::string GetAreaIcon(int tier, int level, const RaidAreaInfo& area) const;
  std::string GetLocalizedTierLevelLabel(int tier, int level) const;
  std::string GetLocalizedTierLevelLeaderboardLabel(int tier, int level) const;
  std::string GetLocalizedTierLabel(int tier) const;
  bool HasBattleScars(int tier, int level) const;

  // Stays 0 until the game has loaded, and with it the standard tier limits.
  int MaxStandardRaidTier = 0;
  std::map<TierLevelKey, RaidLevelInfo> allRaidLevelInfo;
  // Both parsed lists keep the documents' order.
  std::vector<ParsedRaidLevelInfo> allParsedRaidLevelInfo;
  // Counts standard and master levels together, keyed by tier number.
  std::map<int, int> tierIDToNumberOfLevels;
  // Running totals within a tier, not the areas of one level alone.
  std::map<TierLevelKey, std::map<RaidArea, int>> areaCountDict;
  bool isInit = false;
  std::map<TierLevelKey, RaidLevelInfo> allRaidMasterTierLevelInfo;
  // The first row decides which tier number counts as the master tier.
  std::vector<ParsedRaidLevelInfo> allParsedRaidMasterTierLevelInfo;
  RaidTicketBoostInfo TicketBoostInfo;

 private:
  void CacheAreaCount(const std::vector<ParsedRaidLevelInfo>& rows);
  // Held for the life of the component and given up in OnDestroy.
  platform::Connection gameLoaded_;
};
