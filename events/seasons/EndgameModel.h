#pragma once
// The endgame season as this player knows it: the season the server runs and the one the player
// joined, their dates, the stage last reported as the season score and the leaderboards last
// fetched. Outside a season the stage logic caps the run at the join stage; a player past it
// joins by prestiging, and the cap lifts while the season runs. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "profile/LeaderboardInfo.h"
#include "rewards/RankRewardInfo.h"
#include "rewards/RewardID.h"

class ServerResponse;
class EndgameAnnouncementInfo;

struct PreviousLeaderboardInfo {
  int Season = -1;
  std::vector<PlayerLeaderboardInfo> LeaderboardData;
  std::optional<PlayerLeaderboardInfo> PlayerInfo;
  static PreviousLeaderboardInfo FromJson(const platform::Json& body);
  std::string ToString() const;
};

class EndgameModel final : public Singleton<EndgameModel>,
                           public ISavableGlobal,
                           public IServerSave,
                           public IServerInit {
 public:
  using Action = std::function<void()>;

  int CurrentSeasonID = -1;
  int ActiveSeasonID = -1;
  DateTime StartDate = DateTime::MinValue;
  DateTime EndDate = DateTime::MinValue;
  DateTime NextSeasonStart = DateTime::MinValue;
  int LastSeasonOnboard = 0;
  int ReportedProgress = 0;
  int ReportedProgressSeason = 0;
  bool IsSubmittedStageUpToDate = true;
  int LeaderboardSeason = -1;
  std::vector<PlayerLeaderboardInfo> LeaderboardData;
  std::vector<PlayerLeaderboardInfo> NearbyLeaderboard;
  std::optional<PreviousLeaderboardInfo> PreviousLeaderboard;
  int lastSeasonSeen = -1;
  // The newest season result of the inbox, when there is one.
  std::shared_ptr<EndgameAnnouncementInfo> lastSeasonInfo;

  // Times of the score throttle (device clock) and of the season sync (game clock).
  DateTime lastSyncTime = DateTime::MinValue;
  DateTime lastReportAttemptTime = DateTime::MinValue;
  DateTime lastReportedTime = DateTime::MinValue;

  platform::Event<> InfoUpdatedDelegate;
  platform::Event<> EndgameSeasonChangedDelegate;
  platform::Event<> EndgameSeasonJoinDelegate;
  platform::Event<> EndgameSeasonLeaveDelegate;
  platform::Event<int> SeasonMaxStageChangedDelegate;
  platform::Event<int> OnProgressReported;
  platform::Event<bool> StageScoreUpdatedStatusChanged;

  // ---- season queries (game clock) ----
  bool IsSeasonActive() const;
  bool IsInEndgame() const;
  bool IsPlayerSeasonActive() const;
  bool HasMaxStageReachedJoinStage() const;
  bool IsPlayerEligible() const;
  bool IsSeasonClosing() const;
  bool IsLapsedPlayer() const;
  DateTime EventStart() const;
  int DaysInSeason() const;
  bool CanSeePanel() const;
  int GetMaxStageReached();
  bool IsCacheExpired() const;

  int GetCurrentRank() const;
  int GetCurrentLeaderboardStage() const;
  bool IsPlayerOnLeaderboard() const;
  const std::vector<RankRewardInfo>& GetPrizesInfos();

  // ---- the prestige checklist ----
  // A prestige is confirmed first when the player's season is over (not none and no longer the
  // running one) while its endgame milestone reward, or more than one equipment drop, waits.
  static bool PrestigeNeedsConfirmation(int activeSeasonID, int currentSeasonID,
                                        bool milestoneWaiting, int uncollectedEquipment);
  bool PrestigeNeedsConfirmation() const;
  // The endgame milestone is completed and its reward not collected.
  static bool HasEndgameMilestoneWaiting();
  // The kinds paid only inside a season: the seasonal pets and the seasonal relics.
  static bool IsEndgameReward(RewardID id);
  static bool IsSeasonalPetReward(RewardID id);
  static int UncollectedEquipment();

  // ---- actions ----
  void LoadData(const platform::Json& dict, bool callDelegates);
  void UpdateSeasonInfo();
  void CheckForUpdates();
  // The stage reached now (the next one after a boss kill), throttled.
  void UpdateProgress(bool forceUpdate, bool showError, Action onSuccess = {}, Action onFail = {});
  void UpdateProgress(int updateStage, bool forceUpdate, bool showError, Action onSuccess,
                      Action onFail);
  void OpenEndGamePanel();
  void OpenPreviousLeaderboardPanel();
  void OpenEndgameOnboardingPanel();
  void ParseLeaderboardData(const platform::Json& body);
  void ParseAllRankRewards();
  void CheckForSeasonPendingCompletion();
  bool HasPendingSeasonCompletion();
  // Opens the season-complete panel once for a result not shown before.
  void TryShowEndgameSeasonCompletePanel();
  bool IsUpdating() const { return isUpdating_; }
  // Seconds the staleness check waits after a sync that left the data stale; it doubles with
  // each such sync up to the sync interval, and a fresh load brings it back to the minimum.
  double StaleSyncWaitSeconds() const { return staleWaitSeconds_; }

  // ---- persistence ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadData(dict, false); }
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override { LoadData(dict, false); }
  void ServerInit() override;

  static bool IsSet(DateTime date) { return date.Ticks() != DateTime::MinValue.Ticks(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleScoreReply(const ServerResponse& response, int candidate, bool showError,
                        const Action& onSuccess, const Action& onFail);
  void FailUpdateProgress();
  void DisplayOnboardingIfNeeded();
  void ResetProgressForSeason();
  void Alert(const std::string& text);

  bool isUpdating_ = false;
  double staleWaitSeconds_ = 0;
  int generation_ = 0;
  std::optional<std::vector<RankRewardInfo>> rankRewards_;
  std::vector<platform::Connection> connections_;
};
