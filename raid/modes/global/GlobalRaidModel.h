#pragma once
// The client's picture of the global raid: the five documents of the mode, the last state the
// server sent (phase, shared health, the player's attacks, damage and phase rewards), the states
// and numbers derived from it, and the requests that refresh it, submit an attack and collect a
// phase reward. The server owns all of it; a reply replaces what is kept here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyTypes.h"
#include "server/ServerResponse.h"

class InfoDoc;

#define SKYREND_GLOBAL_RAID_TARGETING(X) X(None, 0) X(RandomOnSpawn, 1) X(Pattern, 2)
ZV_ENUM(GlobalRaidTargetingType, SKYREND_GLOBAL_RAID_TARGETING)

struct GlobalRaidLevelInfo {
  std::string eventId;
  GlobalRaidPhase phaseId = GlobalRaidPhase::None;
  std::vector<RaidArea> areaIds;
  std::vector<RaidEnemy> enemyIds;
  bool hasArmor = false;
  GlobalRaidTargetingType targetingType = GlobalRaidTargetingType::None;
  int numberOfGoraksToDefeat = 0;
  float maximumBonusDamageOnSubmissions = 1;
  float raidLevelHPMult = 0;

  // A row with all nine cells readable; none otherwise.
  static std::optional<GlobalRaidLevelInfo> TryParse(const InfoDoc& doc, int row);
  RaidArea GetRandomArea() const;
  RaidEnemy GetRandomEnemy() const;
};

struct GlobalRaidSoloContributionRewardInfo {
  int rewardIndex = 0;
  int64_t globalRaidDamageRequired = 0;
  std::string rewardClass;  // the reward string
  int raidCard = 0;
  int shards = 0;
};

struct GlobalRaidTargetSequenceInfo {
  enum class TargetActionType { Warning = 0, Highlight = 1 };
  struct TargetAction {
    float Timestamp = 0;
    RaidEnemyTargetPart Target = RaidEnemyTargetPart::None;
    TargetActionType ActionType = TargetActionType::Warning;
    float Duration = 0;
    // 1 when other is null; 0 for equal timestamps; -1 when this one is larger.
    int CompareTo(const TargetAction* other) const;
  };
  int AttackNumber = -1;
  std::vector<TargetAction> ActionList;

  void AddTargetItem(float countdownTimestamp, RaidEnemyTargetPart target, float duration,
                     float warningDuration);
  void SortActionsList();
};

struct GlobalRaidInfodocData {
  std::map<GlobalRaidPhase, GlobalRaidLevelInfo> globalRaidLevelInfos;
  std::map<GlobalRaidPhase, std::string> globalRaidRewards;  // reward strings
};

class GlobalRaidModel final : public Singleton<GlobalRaidModel>, public ISavableGlobal {
 public:
  using Phase = GlobalRaidPhase;
  static constexpr const char* REWARD_STATUS_LOCKED = "locked";
  static constexpr const char* REWARD_STATUS_AVAILABLE = "available";
  static constexpr const char* REWARD_STATUS_PROCESSING = "processing";
  static constexpr const char* REWARD_STATUS_COLLECTED = "collected";
  // The rows of events without their own (the server names its events by date).
  static constexpr const char* kDefaultEventRows = "GlobalRaid";
  // The raid's own art: its buttons, marks and the icon other screens show for it.
  static constexpr const char* globalRaidCollection = "GlobalRaidCollection";

  GlobalRaidModel();
  ~GlobalRaidModel() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Phase CurrentPhase = Phase::None;
  double CurrentHealth = 0;
  double TotalHealth = 0;
  int CurrentAttacks = 0;
  bool HasAttacked = false;
  DateTime EventStartTime, EventEndTime, EventCloseTime, AttackResetTime, NextAttackTime,
      LastForceRefreshTime;
  std::string lastEventCompleted;
  static bool didUpdateShop;
  std::map<std::string, GlobalRaidInfodocData> globalRaidInfodocData;
  std::map<Phase, std::string> rewardStatusDict;
  // Whole damage beyond 32 bits: a boss's health is in the tens of billions.
  int64_t PlayerDamage = 0;
  std::vector<GlobalRaidSoloContributionRewardInfo> soloRewards;
  bool IsRefreshing = false;
  platform::Event<> GlobalRaidInfoUpdatedDelegate;
  std::map<int, GlobalRaidTargetSequenceInfo> targetSequenceInfo;
  std::map<RaidEnemyPart, float> partsDestroyOrder;
  int globalRaidAttacks = 0;  // attacks the server took in this run of the app

  // Reads the five documents (also called when the model is created).
  void ReadDocuments(const InfoDoc* level, const InfoDoc* reward, const InfoDoc* solo,
                     const InfoDoc* zones, const InfoDoc* destroyOrder);

  bool IsEventRunning() const;
  bool IsVictory() const;
  bool IsEnded() const;
  bool IsDefeat() const;
  bool IsClosed() const;
  bool IsRewardCollectionPhase() const;
  TimeSpan TimeSpanUntilNextAttack() const;
  bool CanAttack() const;
  TimeSpan TimeSinceLastForceRefresh() const;
  float ProgressPercent() const;
  const GlobalRaidLevelInfo* GetGlobalRaidLevelInfo(Phase phase) const;
  const GlobalRaidLevelInfo* GetGlobalRaidLevelInfo() const { return GetGlobalRaidLevelInfo(CurrentPhase); }
  int GetTotalGoraks(Phase phase) const;
  int GetTotalGoraks() const { return GetTotalGoraks(CurrentPhase); }
  double GetGorakBaseHP() const;
  int64_t GetGoraksDefeated() const;
  std::string GetBattleGoalString(Phase phase) const;
  std::string GetRewardGoalString(Phase phase) const;
  float GetDamageMultiplier() const;
  bool UseTargeting() const;
  std::optional<std::string> GetReward(Phase phase) const;
  bool HasCollectedReward(Phase phase) const;
  bool IsRewardProcessing(Phase phase) const;
  bool HasCollectibleRewards() const;
  int GetHolidayCurrencyAmount() const;
  const GlobalRaidSoloContributionRewardInfo* GetCurrentSoloContributionRewardInfo() const;
  const GlobalRaidSoloContributionRewardInfo* GetNextSoloContributionRewardInfo() const;

  void PullFromServer(bool forced, std::function<void(bool)> callback);
  void CollectReward(Phase phase, std::function<void(const ServerResponse&)> callback);
  void SubmitAttack(double damage, int taps, std::function<void(const ServerResponse&)> callback);
  // Builds the attack and starts the fight; false (with the error alert) when none is built.
  bool StartGlobalRaid();
  std::unique_ptr<RaidData> GetNewGlobalRaidData() const;
  platform::Json GetBossBlueprint(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                  double currentHP) const;
  platform::Json GenerateBossParts(bool hasArmor, double percent) const;
  static void CapTotalGorakHealthToParts(platform::Json& blueprint, double hpPercent);
  GlobalRaidTargetSequenceInfo* GetTargetSequenceInfo(const GorakLordInfo& gorakLord);
  RaidEnemyTargetPart GetRandomTargetPart(const GorakLordInfo& gorakLord) const;

  // Reads a state dictionary as the server sends it; a missing key keeps its field.
  void ParseStateDictionary(const platform::Json& dict);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  // The alert the model shows; a test may stand in.
  std::function<void(const std::string& title, const std::string& text)> showAlert;

 private:
  std::optional<std::string> EventId() const;
  void CheckVictory();

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
  GlobalRaidTargetSequenceInfo randomPlan_;
};
