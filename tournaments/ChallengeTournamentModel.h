#pragma once
// Challenge tournaments run the game on a save of their own. The process-wide mode flags that
// start-up, the account model and the folders below read live for the whole process; the model
// keeps the three records the server describes (uncollected, current, next), refreshes them,
// applies the current one's bonuses and server-variable overrides in the challenge run and
// reports the run's score under a lock. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "player/EquipmentID.h"
#include "platform/core/Event.h"
#include "clan/ClanMember.h"
#include "tournaments/ChallengeTournamentInfo.h"
#include "tournaments/TournamentInfo.h"

class ServerResponse;

class ChallengeTournamentModel : public Singleton<ChallengeTournamentModel>,
                                 public ISavableGlobal,
                                 public IServerSave {
 public:
  using Action = std::function<void()>;

  // The game runs the challenge save files and rules.
  static inline bool IsInChallengeMode = false;
  // Set when the game leaves the mode, cleared when it enters it again.
  static inline bool PrevWasInChallengeMode = false;
  // The run being entered is a new join: its start-up levels are free.
  static inline bool IsChallengeJoin = false;
  // The game is restarting into the other mode's save files and server player.
  static inline bool IsDoingAccountSwitch = false;
  static inline int StartingStage = 0;
  static inline int StartingGoldMag = 0;
  static inline std::string TournamentTypeId;
  // The items a run just joined puts on by itself, from its join reply.
  static inline std::vector<EquipmentID> AutoEquipList;
  // Server variables overridden for the run, with their values before.
  static inline std::map<std::string, std::string> preOverrideValues;
  // The successful join reply, waiting for the account's first sync after the restart.
  static inline std::optional<platform::Json> registerResponse;
  static inline bool IsFirstTimeChallengeJoin = false;
  // The only variables a tournament may override: the challenge run's own tuning.
  static bool MayOverride(std::string_view serverVar);

  std::optional<ChallengeTournamentInfo> UncollectedInfo;
  std::optional<ChallengeTournamentInfo> CurrentInfo;
  std::optional<ChallengeTournamentInfo> NextInfo;
  bool HasJoinedTournamentThisWindow = false;
  platform::Event<const ChallengeTournamentInfo*> InfoUpdatedDelegate;
  platform::Event<int> ScoreSubmittedDelegate;
  platform::Event<> PrizeAwardedDelegate;
  platform::Event<> LeaderboardInfoUpdated;
  // The screens open the end warning and the first-entry tutorial on these.
  platform::Event<> ShowEndPanelDelegate;
  platform::Event<> ShowTutorialDelegate;
  int LastSubmittedStage = 0;
  DateTime lastScoreSubmitTime = DateTime::MinValue;
  bool scoreSubmissionLock = false;
  bool hasEnteredCTBefore = false;
  std::string SavedChallengeTournamentId;
  DateTime lastSyncTime = DateTime::MinValue;
  bool hasShownEndPanel = false;

  // The leaderboards, prize tables and progression rewards.
  int LastSyncedStage = 0;
  DateTime LastLeaderboardUpdateTime = DateTime::MinValue;
  std::map<PrizeType, std::vector<PrizeInfo>> prizeInfos;
  std::map<PrizeType, std::vector<PrizeInfo>> superPrizeInfos;
  std::map<std::string, std::vector<ChallengeTournamentProgressionReward>> progressionReward;
  std::vector<ClanMember> LeaderboardPlayers;
  std::vector<ClanMember> CurrencyLeaderboardPlayers;
  std::vector<ClanMember> CurrencyNearbyLeaderboard;
  std::optional<ClanMember> LeaderboardPlayerSelf;
  DateTime LastCollectAttemptTime = DateTime::MinValue;
  DateTime CurrencyLeaderboardRefreshCooldown = DateTime::MinValue;
  bool IsUpdatingCurrencyLeaderboard = false;

  bool HasJoinedTournament() const;
  bool IsTournamentOngoing() const;
  bool IsSuper() const;
  bool IsATLocked() const;
  bool IsJoinable() const;
  bool IsPreview() const;
  // The player's own leaderboard row is behind the battle's stage.
  bool HasNewScore() const;

  // Once per model: the records from the server and the current one's bonuses.
  void Init();
  void UpdateInfo(std::function<void(bool)> callback, bool forceUpdate = false);
  void ParseInfo(const platform::Json& body);
  void UpdateBonuses();
  void RemoveBonuses();
  void OverrideServerVars();
  static void UndoServerVarOverrides();

  static bool HasRegisterResponse() { return registerResponse.has_value(); }
  // The pending join reply, once; its start values are taken.
  static std::optional<platform::Json> ConsumeRegisterResponse();
  // "id;id" or "category:id,category:id": each piece's text after its first ':' names an item.
  static void ParseAutoEquipList(const std::string& rawList);
  // Enters or leaves the challenge run.
  void SwitchSaveFiles(bool isTournamentJoin);
  void SaveAndRestart();
  void DeleteChallengeSaveFiles();
  // In challenge mode: the run again from the server, then a restart.
  void DownloadProgress();

  // In challenge mode: reports the battle's stage (nothing at all happens outside it).
  void TrySubmitScore(bool forceUpdate, bool showError, Action onSuccess = {}, Action onFail = {});
  void TrySubmitScore(int currentStage, bool forceUpdate, bool showError, Action onSuccess,
                      Action onFail);
  void LockScoreSubmission();
  void UnlockScoreSubmission();

  // In challenge mode with a joined tournament: the end watch, once a second.
  void UpdateTournamentEnd();
  void CheckTournamentEnd();

  // ---- leaderboards, prizes, progression ----
  void LoadTables();
  void UpdateLeaderboard(std::function<void(const ServerResponse&)> callback, bool forced);
  void ParseLeaderboard(const platform::Json& body);
  void UpdateCurrencyLeaderboard(std::function<void(const ServerResponse&)> callback);
  void ResetCurrencyLeaderboardCooldown() { CurrencyLeaderboardRefreshCooldown = DateTime::MinValue; }
  void CollectRewards(std::function<void(bool)> callback);
  const std::vector<PrizeInfo>& GetPrizeList(PrizeType type) const;
  std::optional<PrizeInfo> GetPrize(PrizeType type, int rank) const;
  std::string GetPlayerRankString() const;
  bool HasUndisputed() const;
  bool IsPlayerOnTopLeaderboard() const;
  const std::vector<ChallengeTournamentProgressionReward>& GetProgressionRewards(
      const std::string& tournamentType) const;
  void GetNextReward(int stage, int& level, int& nextStage, int& previousStage,
                     bool& completedAll) const;
  std::optional<RewardClass> GetProgressionPrize(const ChallengeTournamentInfo& info, int stage) const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Sets a variable for the run, remembering its value before (the first one counts).
  static void Override(const std::string& name, const std::string& value);
  void HandleJoinReply(const ServerResponse& r);
  void HandleSubmitReply(const ServerResponse& r, int stage, bool showError, Action onSuccess,
                         Action onFail);
  struct Pending {
    int stage = 0;
    bool forceUpdate = false;
    bool showError = false;
    Action onSuccess, onFail;
  };
  // A submission that met the lock: sent once the lock is gone.
  std::optional<Pending> pending_;
  bool didInit_ = false;
  std::vector<platform::Connection> connections_;
};
