#pragma once
// Prestige: the server-run reset of a run for relics and lasting gains. The model sends the
// request, applies the reply step by step, keeps the counters that outlive a run, knows the
// stage rules of a prestige and estimates what one will pay.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formulas/PrestigeRelicFormula.h"
#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "prestige/PrestigeRewardType.h"

class ServerResponse;

class PrestigeModel : public Singleton<PrestigeModel>, public ISavableGlobal, public IServerSave {
 public:
#define SKYREND_PRESTIGE_BONUS(X) X(None, 0) X(Diamond, 1) X(Ad, 2) X(Vip, 3)
  ZV_NESTED_ENUM(PrestigeBonus, SKYREND_PRESTIGE_BONUS)

  using Action = std::function<void()>;
  using FailAction = std::function<void(const std::string& errorCode)>;

  PrestigeModel();

  // True while a prestige runs; other subsystems hold back their own work meanwhile.
  static inline bool isPrestiging = false;

  platform::Event<int> prePrestigeDelegate;
  platform::Event<> prestigeDelegate;
  // The reply of a successful prestige, for the models above that read their own keys from it
  // (equipment counters, holiday counts, clan loyalty, the endgame season, the diamond vault,
  // glory, challenge participation).
  // Process-wide, so a model may join it whichever is made first.
  static platform::Event<const platform::Json&>& PrestigeReplyDelegate();
  // The new-player bonus as it is (re)started: its end while it runs, none once it is over. The
  // HUD's relic-multiplier button follows it. Process-wide, like the reply above.
  static platform::Event<const std::optional<DateTime>&>& NewPlayerBonusDelegate();

  int maxPrestigeStageCount = 0;
  int maxPrestigeStageForSkillPoints = 0;
  int maxPrestigeStageServer = 0;
  // What the prestiges so far took away: the gold earned in their runs and the heroes' damage.
  // Saved among the player's entries (player/model/PlayerSaveSections.h).
  ZVDouble goldLostToPrestige, dpsLostToPrestige;
  int startingStage = 1;
  DateTime lastPrestigeTime = DateTime::MinValue;
  int AdditiveRelicMultiplier = 0;
  DateTime NewPlayerRelicMultBonusStartDate = DateTime::MinValue;
  int SeasonalRelicMultiplier = 0;
  int dailyPrestigeBoostCount = 0;
  DateTime dailyBoostLastSync = DateTime::MinValue;
  ZVDouble relicDrop;
  ZVDouble seasonalRelicDrop;
  bool equipmentFarmingPanelShown = false;
  int diamondVaultDropDisplay = 0;
  // The prestige count kept here while no achievement model keeps it.
  int prestigeCount = 0;

  // ---- queries ----
  int GetPrestigeCount() const;
  bool HasPrestigedBefore() const {
    return GetPrestigeCount() > 0;
  }
  int GetPrestigeStage() const;
  bool CanPrestige() const;
  int GetAdvancedStartNextStage() const;
  int GetNextPrestigeStartingStage(bool& hasReachedCap) const;
  // From the server's acceptance of a prestige until the battle has moved there, the stage the
  // run it starts begins at (the sword master's animation and the prestige event's listeners
  // come before the move); none at any other time.
  std::optional<int> StartStageOfNewRun() const { return newRunStartStage_; }
  int PerformStageScalingFormula(float scalePercentage) const;
  static std::string GetPrestigeBonusString(PrestigeBonus bonus);
  DateTime NewPlayerRelicMultBonusEndDate() const;
  bool HasNewPlayerBonus() const;
  int DailyPrestigeBoostCount();
  void SetDailyPrestigeBoostCount(int value);

  // ---- estimates ----
  ZVDouble GetPrestigeRewardAmount(PrestigeRewardType type) const;
  ZVDouble GetPrestigeBonusAmount(PrestigeRewardType type) const;
  ZVDouble GetTotalPrestigeRewardValue(PrestigeRewardType type) const;
  bool CanEarnReward(PrestigeRewardType type) const;
  ZVDouble GetBonusRelicsFromStageCount(int stage) const;
  ZVDouble GetBonusRelicsFromStageCount() const;
  ZVDouble GetTotalRelicsFromStageCount(int stage, bool isOnPrestige) const;
  ZVDouble GetTotalRelicsFromStageCount(bool isOnPrestige) const;
  ZVDouble GetCurrentAdditiveRelicMultiplierBonus() const;
  bool IsPastMaxStageRelics() const;
  int GetAdditiveRelicMultiplierBaseAdditiveIncrement() const;
  int GetUncappedAdditiveAdvancedStartGain() const;
  int GetAdditiveRelicMultiplierGain() const;
  int GetAdditiveRelicMultilpierCap() const;
  int GetRequiredStageForAdditiveRelicMultiplier() const;
  bool CanReceiveAdditiveRelicMultipler() const;
  int GetNextAdditiveRelicMultiplier(bool& hasReachedCap) const;
  int GetNextAdditiveRelicMultiplier() const;
  double GetNextAdditiveRelicMultiplierBonus(bool& hasReachedCap) const;
  int GetRewardableAdditiveRelicMultiplierAmount() const;
  bool HasAdditiveRelicMultiplerBonus() const;
  std::string GetAdditiveAdvancedStartBonusString() const;
  std::string GetAdditiveRelicMultiplierIncAtStageString() const;
  bool HasReachedMaxAdditiveRelicMultiplier() const;
  double GetBonusSeasonalRelicsFromStageCount(int stage) const;
  ZVDouble GetBaseSeasonalRelics(int stage) const;
  ZVDouble GetBaseSeasonalRelics() const;
  ZVDouble GetSeasonalRelicMultiplier(bool isOnPrestige) const;
  // What multiplies the seasonal relics; on a prestige, with its factors and the steps it earns.
  SeasonalRelicBonuses GetSeasonalRelicBonuses(bool isOnPrestige) const;
  ZVDouble GetTotalSeasonalRelicsFromStageCount(int stage, bool isOnPrestige) const;
  bool HasBonusPrestigeSeasonalRelics() const;
  bool CanReceiveSeasonalRelicMultiplier() const;
  int GetRequiredStageForSeasonalRelicMultiplier() const;
  int GetMaxSeasonalRelicsMultiplier() const;
  bool HasReachedMaxSeasonalRelicMultiplier() const;
  int GetNextSeasonalRelicMultiplier(bool& hasReachedCap) const;
  DateTime GetNextSeasonalRelicMultiplierRefresh() const;
  std::string GetSeasonalRelicMultiplierIncAtStageString() const;
  int GetSkillPointsFromPrestige(int stage) const;
  int GetSkillPointsFromPrestige() const;
  int GetNextStageLevelForSkillPoints() const;
  int GetHolidayCurrencyFarmStage() const;
  static RelicFormulaVars RelicVars();
  static SeasonalRelicFormulaVars SeasonalRelicVars();

  // ---- commands ----
  void Prestige(Action onSuccess, FailAction onFail, PrestigeBonus prestigeType,
                bool performEndgameChecklist, bool performCanPrestigeCheck);
  void TournamentPrestige(int prestigeStage, const ServerResponse& response);
  // The queued result handling of a reply (public for the tournament join and the tests).
  void HandlePrestigeResult(int prestigeStage, const ServerResponse& response);
  // Whether a refused prestige with this code already showed the player an alert (the others
  // are only logged), so a caller adds one of its own only where none was shown.
  static bool FailureShowsAlert(const std::string& errorCode);
  // Shows what the last prestige paid once the game has loaded again.
  void ShowPrestigeGainsAfterLoad();
  void UpdateBonusPerLifetimePrestige();
  void UpdateBonusPerLifetimeRelicBooster();
  void StartNewPlayerBonusTimer();
  // The achievement that counts the prestiges, where the count is kept while it exists.
  static constexpr const char* kPrestigeCountAchievement = "PrestigeCount";

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int CurrentStage() const;
  // Raises the prestige count to the server's, never lowering it.
  void RaisePrestigeCount(int serverCount);
  // The first prestige after the stage lock became available unlocks it.
  void UnlockStageLocking();
  // Once the day's equipment is all farmed, says so once when the game has loaded again.
  void NoticeFarmingFull(const ServerResponse& response);
  int MaxStage() const;
  // When the account registered: the new-player bonus starts no earlier.
  static DateTime RegisteredTime();
  DateTime DefaultNewPlayerBonusStart() const;
  void HandleFailure(const ServerResponse& response);
  void CompletePrestige(int prestigeStage, const ServerResponse& response);
  void NewPlayerBonusTimer();

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
  platform::Connection farmingNotice_;
  bool requestPending_ = false;
  std::optional<int> newRunStartStage_;
};
