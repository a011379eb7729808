#pragma once
// The player's solo raid tower as the server last sent it: the tower's times, the world, the
// floors and how they connect, the floor in play and the daily farming floor, the ranked time,
// and the rewards of the two reward documents. It talks to the six tower requests and starts
// the fight on a floor; the server decides every rule of progress, the model mirrors it. A reply
// older than one already applied is dropped, so replies arriving out of order never roll the
// tower back.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "raid/RaidData.h"
#include "raid/cards/RaidCardTypes.h"
#include "raid/cards/RaidSkillDeck.h"
#include "rewards/RewardClass.h"
#include "server/ServerResponse.h"

class InfoDoc;

struct SoloRaidAttackHistory {
  double Damage = 0;
  // In the order the reply listed them.
  std::vector<std::pair<RaidCardID, int>> CardsUsed;
  static SoloRaidAttackHistory FromJson(const platform::Json& dict);
};

struct SoloRaidDeck {
  RaidSkillDeck Deck{0};
  bool IsUsed = false;
  // None when the element's cards make no deck.
  static std::optional<SoloRaidDeck> FromJson(const platform::Json& dict, int maxSlots);
};

struct SoloRaidPortalInfo {
  int FloorId = 0;
  int CurrentAttempt = 0;
  int MaxAttacks = 0;
  std::optional<RewardClass> Rewards;
  std::shared_ptr<RaidData> Raid;  // none when missing or unreadable
  std::vector<SoloRaidAttackHistory> AttackHistories;
  std::vector<SoloRaidDeck> DeckList;
  platform::Json ResponseDict = platform::Json::object();

  static SoloRaidPortalInfo FromJson(const platform::Json& dict, int maxSlots);
  // The record's current Gorak lord stands with hit points above 0.
  bool IsAlive() const;
};

struct SoloRaidFloorLayoutInfo {
  int FloorId = 0;
  std::vector<int> ConnectedFloors;
  bool IsEntryPoint = false;
  bool IsExitPoint = false;
  static SoloRaidFloorLayoutInfo FromJson(const platform::Json& dict);
};

struct SoloRaidLeaderboardEntry {
  int rank = 0;
  std::string avatarId;
  int avatarIncrementCount = 0;
  std::string frameId;
  std::string playerName;
  int playerTitle = 0;
  std::string playerCode;
  TimeSpan time;
  int world = 0;
  int floor = 0;
  bool didFastTravel = false;
  static SoloRaidLeaderboardEntry FromJson(const platform::Json& dict);
};

struct SoloRaidLeaderboardEntries {
  std::vector<SoloRaidLeaderboardEntry> clanLeaderboard, worldLeaderboard, allLeaderboard;
  static SoloRaidLeaderboardEntries FromJson(const platform::Json& reply);
};

// The three art variants of a world (all 1-based); a count of 0 never divides.
struct SoloRaidVariants {
  static int Portal(int worldId, int portalVariants);
  static int World(int worldId, int portalVariants, int worldVariants);
  static int Difficulty(int worldId, int portalVariants, int worldVariants, int difficultyVariants);
};

// Where the screens above the model open: the tower's screens fill these.
struct SoloRaidScreenHooks : HookSlots<SoloRaidScreenHooks> {
  SKYREND_SLOT(raid, openTowerPanel, std::function<void()>) = [] {};
  SKYREND_SLOT(raid, openPreviewPanel, std::function<void(int worldId, int floorId)>) = [](int, int) {};
  SKYREND_SLOT(raid, openDowntimePanel, std::function<void(DateTime)>) = [](DateTime) {};
};

class SoloRaidModel final : public Singleton<SoloRaidModel>, public IServerSave {
 public:
  static constexpr int FARMING_FLOOR_ID = 0;
  using ReplyCallback = std::function<void(const ServerResponse&)>;

  SoloRaidModel();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  platform::Event<> SoloRaidInfoUpdatedDelegate;
  platform::Event<> SoloRaidAttackSubmittedDelegate;

  DateTime UniverseCloseTime = DateTime::MinValue;
  DateTime NextUniverseStartTime = DateTime::MinValue;
  int WorldId = 0;
  int HighestCompletedWorldId = 0;
  int StatsDisplayWorldID = 0;
  int MaxWorldId = 0;
  // In the order the server lists them.
  std::vector<std::pair<int, SoloRaidFloorLayoutInfo>> FloorLayouts;
  SoloRaidPortalInfo CurrentFloorInfo;
  int CurrentFloorId = 0;
  int LastCompletedFloor = 0;
  DateTime LastFloorStartTime = DateTime::MinValue;
  SoloRaidPortalInfo FarmingFloorInfo;
  DateTime FarmingFloorResetTime = DateTime::MinValue;
  bool HasCompletedFarmingFloor = false;
  DateTime LeaderboardCloseTime = DateTime::MinValue;
  TimeSpan LeaderboardTime;
  bool currentCacheInvalidated = false;
  bool leaderboardCacheInvalidated = false;
  bool didUpdateOnStartup = false;
  std::map<int, std::vector<RewardClass>> FloorRewards;
  std::map<int, RewardClass> FarmingRewards;
  int BonusXpPool = 0;
  std::optional<platform::Json> pendingRewardList;
  int pendingRewardSyncs = -1;

  // ---- documents ----
  void ParseLevelInfo(const InfoDoc& doc);
  void ParseFarmingLevelInfo(const InfoDoc& doc);

  // ---- server ----
  void UpdateFromServer(std::function<void(bool, const std::string&)> callback, bool forced);
  void Initiate(int floorId, ReplyCallback callback);
  void Retry(int floorId, ReplyCallback callback);
  void StartSoloRaid(int floorId, const RaidSkillDeck& deck, ReplyCallback callback);
  void SubmitAttack(int floorId, const platform::Json& attacks, const platform::Json& eventLog,
                    const platform::Json& skillsUsed, double raidPlayerXp, ReplyCallback callback);
  void GetSoloRaidLeaderboards(std::function<void(const std::optional<SoloRaidLeaderboardEntries>&)> callback);
  void ParseSoloRaidDict(const platform::Json& dict);

  // ---- queries ----
  const SoloRaidPortalInfo& GetPortalInfo(int floorId) const;
  const RaidData* GetRaidData(int floorId) const;
  const RewardClass* GetReward(int worldId, int floorId) const;
  const RewardClass* GetReward(int floorId) const { return GetReward(WorldId, floorId); }
  const SoloRaidFloorLayoutInfo* GetFloorLayoutInfo(int floorId) const;
  const SoloRaidFloorLayoutInfo* GetCurrentFloorLayoutInfo() const;
  static bool IsFarmingFloor(int floorId) { return floorId == FARMING_FLOOR_ID; }
  bool IsFloorCompleted(int floorId) const;
  bool IsFloorPlayable(int floorId) const;
  bool IsSoloRaidCompleted() const;
  bool IsPortalEntered(int floorId) const;
  static bool CanAttack(const SoloRaidPortalInfo& portalInfo) {
    return portalInfo.CurrentAttempt < portalInfo.MaxAttacks;
  }
  bool HasFarmingFloorAvailable() const { return !HasCompletedFarmingFloor && !IsInDowntime(); }
  bool IsInDowntime() const;
  bool IsUniverseDowntime() const;
  TimeSpan GetCurrentLeaderboardTime() const;
  int GetWorldVariant(int worldId) const;
  int GetPortalVariant(int worldId) const;
  int GetDifficultyVariant(int worldId) const;

  // ---- screens ----
  void CreateSoloRaidPanel(bool showAlert);
  bool CreateSoloRaidPreviewPanel(int floorId, bool showErrorPanel);
  bool CreateSoloRaidPreviewPanel(bool showErrorPanel) {
    return CreateSoloRaidPreviewPanel(CurrentFloorId, showErrorPanel);
  }
  void CreateSoloRaidDowntimePanel();
  void InvalidateCurrentCache() { currentCacheInvalidated = true; }
  void InvalidateLeaderboardCache() { leaderboardCacheInvalidated = true; }
  // Kept with the wallet's count of diamond syncs as the server grants it: a sync before the
  // reward is shown has counted its diamonds.
  void SetupPendingRewardAnimation(const platform::Json& dict);
  void DisplayPendingRewardAnimations(std::function<void()> onComplete);
  void SetHighestCompletedWorldId(int worldId);

  // The player sync's reply carries the completed worlds; the tower keeps nothing else there.
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

  // Floors cleared through this model since the program started (the scripted player's count).
  int floorsClearedThisSession = 0;
  // The floor of the fight last started, which its attack summary submits to.
  int attackFloorId = -1;
  // The deck's levels that fight was validated with; the submission names the same deck.
  platform::Json attackSkills = platform::Json::object();

 private:
  // Each request takes the next number; a state reply is applied only when no later request's
  // reply was applied before it.
  int NextRequest() { return ++requestsSent_; }
  bool ApplyIfCurrent(int request, const platform::Json& dict);
  void UpdateWorldDamageBonus();
  void StartupRefresh();

  int requestsSent_ = 0;
  int lastApplied_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
