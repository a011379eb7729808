#pragma once
// The regular tournament: the one the player joined and the next scheduled one, the status the
// game clock gives them, the join through a prestige, the score reports with their cooldowns and
// retry, the leaderboard, the prize id, the collect and the retirement, the prize tables and the
// tournament's bonus while it is active. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "server/ServerResponse.h"
#include "tournaments/TournamentInfo.h"


class TournamentModel final : public Singleton<TournamentModel>,
                              public ISavableGlobal,
                              public IServerSave {
 public:
  using Action = std::function<void()>;
  static constexpr const char* BONUS_ID = "Tournament.";

  platform::Event<TournamentStatus> onStatusUpdate;
  platform::Event<int> onProgressReported;
  platform::Event<bool> StageScoreUpdatedStatusChanged;
  platform::Event<> CollectRewardDelegate;

  std::optional<TournamentInfo> currentTournament;
  std::optional<TournamentInfo> nextTournament;
  TournamentStatus tournamentStatus = TournamentStatus::None;
  TournamentStatus lastTournamentStatus = TournamentStatus::None;
  DateTime lastReportedTime = DateTime::MinValue;
  DateTime lastReportAttemptTime = DateTime::MinValue;
  DateTime lastCollectAttemptTime = DateTime::MinValue;

  bool IsSuperTournamentRunning() const;
  bool IsActiveTournament() const;
  bool IsTournamentParticipant() const;
  bool IsTournamentPreview() const;
  bool CanJoin() const;
  TimeSpan GetRemainingActiveTime() const;
  TimeSpan GetRemainingJoinTime() const;
  TimeSpan GetPreviewTime() const;
  int GetTournamentProgressReported() const;
  int GetTournamentHonourReported() const;
  std::string GetTournamentRules() const;
  int GetCurrentRank() const;

  void JoinTournament(Action onSuccess, Action onFail);
  void UpdateProgress(bool forceUpdate, bool showError, Action onSuccess = {}, Action onFail = {});
  void UpdateProgress(int updateStage, bool forceUpdate, bool showError, Action onSuccess,
                      Action onFail);
  bool IsSubmittedStageUpToDate() const { return isSubmittedStageUpToDate_; }
  void RetireCurrentTournament();
  void GetTournamentLeaderboard(std::function<void(const platform::Json&)> onSuccess,
                                std::function<void(const std::string&)> onFail);
  DateTime GetLastCollectTime() const { return lastCollectAttemptTime; }
  void CollectReward(Action onCollected, Action onFail, Action onProcessing);
  void GetTournamentPrizeIDFromServer(std::function<void(const ServerResponse&)> callback);
  void UpdateNextTournamentDate(DateTime date);
  void SetNextTournamentInfo(const ServerResponse& reply);

  const std::vector<PrizeInfo>& ParsePrizeInfoDoc(PrizeType prizeType, int prizeID, bool useSuper);
  const std::vector<PrizeInfo>& ParsePrizeInfoDoc(PrizeType prizeType, int prizeID);
  std::vector<PrizeInfo> GetAllTournamentPrizes(int prizeID);
  std::optional<PrizeInfo> GetTournamentPrize(int rank, int prizeID);
  void ClearPrizeInfoCache();
  // False once a second rank-1 entry is found.
  static bool HasUndisputed(const std::vector<int>& ranks);

  void LoadTournamentBonuses();
  void RefreshTournamentStatus();
  void SuccessUpdateProgress();
  void FailUpdateProgress();

  // The status the records give at `now` (game clock), with the seconds to the next boundary
  // when one is to be watched; no side effects.
  struct Derived {
    TournamentStatus status = TournamentStatus::None;
    std::optional<double> refreshAfter;
  };
  static Derived DeriveStatus(const std::optional<TournamentInfo>& current,
                              const std::optional<TournamentInfo>& next, DateTime now,
                              double joinReductionSeconds);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const TournamentInfo* InQuestion() const;
  void HandleReportReply(const ServerResponse& response, int reportedStage, bool showError,
                         Action onSuccess, Action onFail);
  void Resync(const char* message);
  void Alert(const std::string& title, const std::string& text);

  std::map<std::string, std::vector<PrizeInfo>> allPrizeInfos_;
  std::map<std::string, std::vector<PrizeInfo>> allPrizeInfosSuper_;
  bool isSubmittedStageUpToDate_ = true;
  // Bumped when the records are replaced, so a reply for an older record is dropped.
  int generation_ = 0;
  std::vector<platform::Connection> connections_;
};
