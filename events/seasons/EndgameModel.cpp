/*
 * Keeps the player's view of the endgame season in step with the server and submits the best stage
 * of the season as its score. Season ids and dates enter through LoadData, from the save, the
 * server state, a sync or a prestige reply, and its delegates pass changes on. After ServerInit a
 * repeating check starts a sync once the dates have gone stale. Stage changes drive
 * UpdateProgress, which throttles, sends and, when the server refuses, schedules a retry. Sync and
 * score replies compare generation_ with its value at sending, so loading a save meanwhile makes
 * them void.
 */
#include "events/seasons/EndgameModel.h"

#include <algorithm>
#include <sstream>

#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "achievements/MilestoneModel.h"
#include "data/LocalizationModel.h"
#include "events/seasons/EndgameScreenHooks.h"
#include "equipment/EquipmentModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/EndgameAPI.h"
#include "server/api/SessionAPI.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Awake connects to the PrestigeModel and StageLogicController singletons and skips a connection
// when the instance is null, so both have to come earlier in the scene order.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PrestigeModel", "StageLogicController"),
                        EndgameModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, EndgameModel);
SKYREND_SERVER_SAVE_PARTICIPANT(EndgameModel);

namespace {

constexpr const char* kLog = "endgame";
constexpr const char* kCheck = "CheckForUpdates";
constexpr const char* kRetry = "ResubmitProgress";

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

DateTime Device() {
  return ZVTime::DeviceUtcNow();
}

int CurrentStage() {
  StageLogicController* stage = StageLogicController::instance();
  return stage ? stage->currentStage : 1;
}

int HighestStageEver() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->GetMaxStageReached() : 0;
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

int DateKeyOrDefault(const platform::Json& dict, const char* key, int fallback) {
  return ZVTool::GetInt(key, dict, fallback);
}

DateTime DateOrMin(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<DateTime>(key, dict, DateTime::MinValue);
}

// Elements that are not objects are dropped, and a value that is not an array gives an empty
// board. The stable sort leaves equal ranks in the order received: ranks 3, 1, 3 become 1, 3, 3
// with the two thirds unswapped.
std::vector<PlayerLeaderboardInfo> Entries(const platform::Json& list) {
  std::vector<PlayerLeaderboardInfo> out;
  if (!list.is_array()) return out;
  for (const platform::Json& item : list) {
    if (item.is_object()) out.emplace_back(item);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
  return out;
}

}  // namespace

PreviousLeaderboardInfo PreviousLeaderboardInfo::FromJson(const platform::Json& body) {
  PreviousLeaderboardInfo info;
  info.Season = ZVTool::GetInt("season_id", body, -1);
  if (auto it = body.find("leaderboard"); it != body.end()) info.LeaderboardData = Entries(*it);
  if (auto it = body.find("player_info"); it != body.end() && it->is_object()) {
    info.PlayerInfo = PlayerLeaderboardInfo(*it);
  }
  return info;
}

std::string PreviousLeaderboardInfo::ToString() const {
  std::ostringstream text;
  text << "Season: " << Season << "\n"
       << "LeaderboardDataCount: " << LeaderboardData.size() << "\n"
       << "PlayerInfo: " << (PlayerInfo ? PlayerInfo->Name : std::string()) << "\n";
  return text.str();
}

// ---- lifecycle ----

void EndgameModel::Awake() {
  if (StageLogicController* stage = StageLogicController::instance()) {
    connections_.push_back(stage->StageChangedDelegate.Connect([this](StageType) {
      DisplayOnboardingIfNeeded();
      UpdateProgress(false, false);
    }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int stage) {
      // Raises the season's best before the prestige and never lowers it, so GetMaxStageReached
      // does not fall with the current stage within a season. With 80 recorded, a prestige at 95
      // stores 95 and one at 70 leaves 80.
      if (IsPlayerSeasonActive() && ReportedProgress < stage) ReportedProgress = stage;
    }));
  }
  // Joining and leaving come with the prestige's reply.
  connections_.push_back(PrestigeModel::PrestigeReplyDelegate().Connect(
      [this](const platform::Json& reply) { LoadData(reply, true); }));
}

void EndgameModel::Start() {
  TryShowEndgameSeasonCompletePanel();
  // A season that ends while the game runs: its result comes with a later pull of the inbox,
  // and is shown then, once.
  if (AnnouncementModel* inbox = AnnouncementModel::instance()) {
    connections_.push_back(inbox->AnnouncementInfoUpdatedDelegate.Connect(
        [this] { TryShowEndgameSeasonCompletePanel(); }));
  }
}

void EndgameModel::OnDestroy() {
  connections_.clear();
}

void EndgameModel::ServerInit() {
  // Cancelled first so that a second ServerInit does not leave two checks running, and one in
  // challenge mode leaves none.
  CancelInvoke(kCheck);
  if (InChallenge()) return;
  InvokeRepeating(kCheck, 0, 1, [this] { CheckForUpdates(); });
}

// ---- queries ----

bool EndgameModel::IsSeasonActive() const {
  const DateTime now = Now();
  return StartDate <= now && now <= EndDate;
}

bool EndgameModel::IsInEndgame() const {
  return CurrentSeasonID >= 0 && CurrentSeasonID == ActiveSeasonID;
}

bool EndgameModel::IsPlayerSeasonActive() const {
  return IsInEndgame() && IsSeasonActive();
}

bool EndgameModel::IsSeasonalPetReward(RewardID id) {
  return id == RewardID::SeasonalPet || id == RewardID::SeasonalPetsLvl1 ||
         id == RewardID::SeasonalPetsLvl5;
}

bool EndgameModel::IsEndgameReward(RewardID id) {
  return IsSeasonalPetReward(id) || id == RewardID::SeasonalRelics;
}

bool EndgameModel::PrestigeNeedsConfirmation(int activeSeasonID, int currentSeasonID,
                                              bool milestoneWaiting, int uncollectedEquipment) {
  if (activeSeasonID == -1 || activeSeasonID == currentSeasonID) return false;
  return milestoneWaiting || uncollectedEquipment > 1;
}

bool EndgameModel::PrestigeNeedsConfirmation() const {
  return PrestigeNeedsConfirmation(ActiveSeasonID, CurrentSeasonID, HasEndgameMilestoneWaiting(),
                                   UncollectedEquipment());
}

bool EndgameModel::HasEndgameMilestoneWaiting() {
  MilestoneModel* milestones = MilestoneModel::instance();
  const MilestoneInfo* milestone = milestones ? milestones->EndgameCurrentMilestone() : nullptr;
  return milestone && milestone->IsCompleted() && !milestone->IsCollected;
}

int EndgameModel::UncollectedEquipment() {
  EquipmentModel* equipment = EquipmentModel::instance();
  return equipment ? equipment->GetUncollectedEquipments() : 0;
}

bool EndgameModel::HasMaxStageReachedJoinStage() const {
  PrestigeModel* prestige = PrestigeModel::instance();
  const int best = prestige ? prestige->maxPrestigeStageCount : 0;
  return best >= ServerVarsModel::endgameSeasonJoinStage ||
         CurrentStage() >= ServerVarsModel::endgameSeasonJoinStage;
}

bool EndgameModel::IsPlayerEligible() const {
  return !InChallenge() && HasMaxStageReachedJoinStage() && IsSeasonActive() && !IsInEndgame();
}

bool EndgameModel::IsSeasonClosing() const {
  return Now() > EndDate && ActiveSeasonID != -1 && HasMaxStageReachedJoinStage();
}

bool EndgameModel::IsLapsedPlayer() const {
  return LeaderboardSeason != -1 && ActiveSeasonID != -1 && LeaderboardSeason != ActiveSeasonID;
}

DateTime EndgameModel::EventStart() const {
  return IsSet(StartDate) ? StartDate : NextSeasonStart;
}

int EndgameModel::DaysInSeason() const {
  if (!IsPlayerSeasonActive()) return 0;
  // Counts from midnight of the starting day, so the number changes at midnight and not at the
  // hour the season began. A start on Monday at 15:00, seen on Tuesday at 01:00, is 25 hours from
  // Monday midnight: one whole day, so the result is 2.
  const TimeSpan since = Now() - StartDate.Date();
  return static_cast<int>(since.Ticks() / TimeSpan::TicksPerDay) + 1;
}

bool EndgameModel::CanSeePanel() const {
  if (InChallenge() || HighestStageEver() < ServerVarsModel::minimumEndgamePanelStage) return false;
  return CurrentSeasonID != -1 || ActiveSeasonID != -1 ||
         (IsSet(NextSeasonStart) && Now() <= NextSeasonStart);
}

// Ties ReportedProgress to the season it was earned in. It has to run before the score is compared
// or sent, or a best of 500 from the last season would hide a new stage 20. Further calls in the
// same season change nothing.
void EndgameModel::ResetProgressForSeason() {
  if (ReportedProgressSeason == ActiveSeasonID) return;
  ReportedProgress = 0;
  ReportedProgressSeason = ActiveSeasonID;
}

int EndgameModel::GetMaxStageReached() {
  ResetProgressForSeason();
  return std::max(ReportedProgress, CurrentStage());
}

// Stale means no dates at all, an end that has passed, or no start date and a next start that is
// past or unset. Players below the panel's minimum stage never count as stale, which keeps
// CheckForUpdates from syncing for them.
bool EndgameModel::IsCacheExpired() const {
  const DateTime now = Now();
  const bool noDates = !IsSet(StartDate) && !IsSet(EndDate) && !IsSet(NextSeasonStart);
  const bool stale =
      noDates || (IsSet(EndDate) && now > EndDate) || (!IsSet(StartDate) && now > NextSeasonStart);
  return stale && HighestStageEver() >= ServerVarsModel::minimumEndgamePanelStage;
}

int EndgameModel::GetCurrentRank() const {
  for (const auto& e : NearbyLeaderboard) {
    if (e.IsPlayerAccount()) return e.Rank;
  }
  return -1;
}

int EndgameModel::GetCurrentLeaderboardStage() const {
  for (const auto& e : NearbyLeaderboard) {
    if (e.IsPlayerAccount()) return e.Stage;
  }
  return -1;
}

bool EndgameModel::IsPlayerOnLeaderboard() const {
  return GetCurrentRank() > 0;
}

// Parsed on first use. The optional tells "not yet parsed" from "parsed and empty", so an empty
// table is not read again on each call. The reference holds until ParseAllRankRewards runs again.
const std::vector<RankRewardInfo>& EndgameModel::GetPrizesInfos() {
  if (!rankRewards_) ParseAllRankRewards();
  return *rankRewards_;
}

void EndgameModel::ParseAllRankRewards() {
  rankRewards_.emplace();
  const InfoDoc doc = InfoDocs::GetInfoDoc("EndgameSeasonRewardInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    RankRewardInfo reward(doc, row);
    if (reward.StartRank > 0 && reward.EndRank >= reward.StartRank) {
      rankRewards_->push_back(reward);
    }
  }
  std::stable_sort(rankRewards_->begin(), rankRewards_->end(),
                   [](const auto& a, const auto& b) { return a.StartRank < b.StartRank; });
}

// ---- loading ----

void EndgameModel::LoadData(const platform::Json& dict, bool callDelegates) {
  if (!dict.is_object()) return;
  const int oldCurrent = CurrentSeasonID;
  const int oldActive = ActiveSeasonID;
  // Missing season ids and dates fall back to none, while the player's own records further down
  // keep their present value, so a reply without them does not wipe the progress or show a panel a
  // second time.
  CurrentSeasonID = DateKeyOrDefault(dict, "current_season_display_id", -1);
  ActiveSeasonID = DateKeyOrDefault(dict, "player_active_season_display_id", -1);
  StartDate = DateOrMin(dict, "current_season_start_date");
  EndDate = DateOrMin(dict, "current_season_end_date");
  NextSeasonStart = DateOrMin(dict, "next_season_start_date");
  LastSeasonOnboard = ZVTool::GetInt("last_season_onboard", dict, LastSeasonOnboard);
  ReportedProgress = ZVTool::GetInt("ReportedProgress", dict, ReportedProgress);
  ReportedProgressSeason = ZVTool::GetInt("ReportedProgressSeason", dict, ReportedProgressSeason);
  lastSeasonSeen = ZVTool::GetInt("last_season_complete_displayed", dict, lastSeasonSeen);
  // Fresh dates end the growing wait between syncs; stale ones leave it for UpdateSeasonInfo to
  // raise.
  if (!IsCacheExpired()) staleWaitSeconds_ = 0;
  InfoUpdatedDelegate.Invoke();
  DisplayOnboardingIfNeeded();
  if (CurrentSeasonID != oldCurrent || ActiveSeasonID != oldActive) {
    EndgameSeasonChangedDelegate.Invoke();
  }
  // Loads from the save and the server state stop here, since restoring a season is not joining or
  // leaving one.
  if (!callDelegates) return;
  if (CurrentSeasonID != -1 && ActiveSeasonID != oldActive) EndgameSeasonJoinDelegate.Invoke();
  if (oldActive != -1 && oldActive != ActiveSeasonID) EndgameSeasonLeaveDelegate.Invoke();
}

void EndgameModel::DisplayOnboardingIfNeeded() {
  if (CurrentSeasonID == -1 || LastSeasonOnboard >= CurrentSeasonID || !IsPlayerEligible() ||
      ActiveSeasonID != -1) {
    return;
  }
  // Recorded before the panel opens, so the next stage change or load does not open it again. Once
  // season 5 is recorded, ids up to 5 are skipped and 6 can open the panel.
  LastSeasonOnboard = CurrentSeasonID;
  platform::LogInfo(kLog, "season " + std::to_string(CurrentSeasonID) + " is open to join");
  OpenEndgameOnboardingPanel();
}

// ---- season sync ----

void EndgameModel::UpdateSeasonInfo() {
  isUpdating_ = true;
  const int generation = generation_;
  ServerAPI::Sync(
      [this, generation](const ServerResponse& response) {
        // Cleared before the generation test; otherwise a save loaded during the request would
        // block all later checks.
        isUpdating_ = false;
        if (generation != generation_) return;
        lastSyncTime = Now();
        if (!response.IsSuccess) {
          platform::LogError(kLog, response.ErrorMessage);
          return;
        }
        LoadData(response.data, true);
        // Data still stale after a sync: the next one waits twice as long, up to the interval.
        if (IsCacheExpired()) {
          const double minimum = ServerVarsModel::endgameSyncMinSecondsProtection;
          const double ceiling = ServerVarsModel::endgameSyncMinIntervalMinutes * 60.0;
          // With a minimum of 30 seconds and an interval of 10 minutes, stale replies in a row
          // give waits of 30, 60, 120, 240, 480 and then 600 seconds.
          staleWaitSeconds_ =
              std::min(ceiling, std::max(minimum, staleWaitSeconds_ > 0 ? staleWaitSeconds_ * 2
                                                                         : minimum));
        }
      },
      this);
}

void EndgameModel::CheckForUpdates() {
  const DateTime now = Now();
  const double wait =
      std::max<double>(ServerVarsModel::endgameSyncMinSecondsProtection, staleWaitSeconds_);
  if (IsSet(lastSyncTime) && now < lastSyncTime.AddSeconds(wait)) return;
  if (!IsCacheExpired() || isUpdating_) return;
  // A player with no joined season also waits out the full sync interval; one with a joined season
  // has only the wait above. Before the first sync neither applies, so the first stale check goes
  // through.
  if (ActiveSeasonID == -1 && IsSet(lastSyncTime) &&
      !(lastSyncTime.AddMinutes(ServerVarsModel::endgameSyncMinIntervalMinutes) < now)) {
    return;
  }
  UpdateSeasonInfo();
}

// ---- score submission ----

void EndgameModel::UpdateProgress(bool forceUpdate, bool showError, Action onSuccess,
                                  Action onFail) {
  int stage = CurrentStage();
  StageLogicController* logic = StageLogicController::instance();
  if (logic && logic->bossDefeated && logic->currentStageLogic()) {
    stage = logic->currentStageLogic()->GetNextStage();
  }
  UpdateProgress(stage, forceUpdate, showError, std::move(onSuccess), std::move(onFail));
}

void EndgameModel::UpdateProgress(int updateStage, bool forceUpdate, bool showError,
                                  Action onSuccess, Action onFail) {
  const DateTime clock = Device();
  // Without a joined, running season, or during a prestige, even a forced update is refused. Force
  // skips the attempt cooldown and the report interval only. A refusal calls onFail but schedules
  // no retry.
  if (!IsPlayerSeasonActive() || PrestigeModel::isPrestiging ||
      (!forceUpdate &&
       clock < lastReportAttemptTime.AddSeconds(ServerVarsModel::endgameUpdateAttemptCooldown))) {
    if (onFail) onFail();
    return;
  }
  ResetProgressForSeason();
  StageLogicController* logic = StageLogicController::instance();
  const int cap = logic ? logic->GetMaxStage() : ServerVarsModel::maxStage;
  // Takes the better of the recorded and the new stage, limited by the cap: 100 recorded, 130
  // reached and a cap of 120 give 120. With 100 recorded and 90 reached the candidate stays 100
  // and nothing is sent, not even by force.
  const int candidate = std::min(cap, std::max(ReportedProgress, updateStage));
  if (ReportedProgress < candidate) SeasonMaxStageChangedDelegate.Invoke(candidate);
  // One reason is enough: a forced call, the normal interval, five minutes since the last report
  // inside a window before the end, a closing window without any interval, or a large jump. With a
  // jump threshold of 50 and 100 recorded, stage 150 is due at once and 149 needs another reason.
  const bool due =
      forceUpdate || clock >= lastReportedTime.AddSeconds(ServerVarsModel::endgameUpdateCooldown) ||
      (clock.AddMinutes(ServerVarsModel::endgameUpdateEnding5MinutesInterval) >= EndDate &&
       clock >= lastReportedTime.AddMinutes(5)) ||
      clock.AddMinutes(ServerVarsModel::endgameUpdateEndingSoonMinutes) >= EndDate ||
      candidate >= ReportedProgress + ServerVarsModel::tournamentForceUpdateScore;
  if (!(ReportedProgress < candidate && due)) {
    if (onSuccess) onSuccess();
    return;
  }
  // Set before the reply arrives, so failed attempts use up the cooldown as well.
  lastReportAttemptTime = clock;
  const int generation = generation_;
  ServerAPI::EndgameSaveScore(
      candidate,
      [this, generation, candidate, showError, onSuccess, onFail](const ServerResponse& r) {
        // A save was loaded while the request ran, so the result belongs to the former state. The
        // caller hears of a failure, but neither the progress nor the retry is touched.
        if (generation != generation_) {
          if (onFail) onFail();
          return;
        }
        HandleScoreReply(r, candidate, showError, onSuccess, onFail);
      },
      this);
}

void EndgameModel::HandleScoreReply(const ServerResponse& response, int candidate, bool showError,
                                    const Action& onSuccess, const Action& onFail) {
  if (response.IsSuccess) {
    lastReportedTime = Device();
    // ReportedProgress can rise while the request runs, for example in the prestige handler, so a
    // reply for 90 must not pull 95 back down.
    ReportedProgress = std::max(ReportedProgress, candidate);
    if (onSuccess) onSuccess();
    OnProgressReported.Invoke(ReportedProgress);
    IsSubmittedStageUpToDate = true;
    StageScoreUpdatedStatusChanged.Invoke(true);
    return;
  }
  const std::string& code = response.ErrorCode;
  if (code == "406") {
    platform::LogError(kLog, "Failed to update score: invalid player or invalid score.");
    if (showError) Alert("ENDGAME_UPDATE_FAILED_406");
  } else if (code == "409") {
    platform::LogError(kLog, "Failed to update score: no tournament or tournament has ended.");
    // The server's season state differs from the device's here, so a sync starts at once, past the
    // waits in CheckForUpdates.
    UpdateSeasonInfo();
    if (showError) Alert("ENDGAME_UPDATE_FAILED_409");
  } else if (showError) {
    Alert(LocalizationModel::GetLocalizedString("ENDGAME_UPDATE_FAILED") + " (" + code + ")");
  }
  if (onFail) onFail();
  FailUpdateProgress();
}

void EndgameModel::FailUpdateProgress() {
  IsSubmittedStageUpToDate = false;
  // Keeps a single retry pending however many attempts fail. The retry reads the stage at the time
  // it runs and goes through the same cooldowns.
  CancelInvoke(kRetry);
  Invoke(kRetry, static_cast<float>(ServerVarsModel::tournamentScoreAutoResubmitOnErrorCooldown),
         [this] { UpdateProgress(false, false); });
  StageScoreUpdatedStatusChanged.Invoke(false);
}

void EndgameModel::Alert(const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", text);
}

// ---- leaderboards ----

void EndgameModel::ParseLeaderboardData(const platform::Json& body) {
  LeaderboardSeason = ZVTool::GetInt("season_id", body, -1);
  if (auto it = body.find("leaderboard"); it != body.end()) LeaderboardData = Entries(*it);
  // Cleared in any case, so a reply without nearby rows leaves the player off the board and
  // GetCurrentRank at -1. The main list, in contrast, stays as it was when its key is missing.
  NearbyLeaderboard.clear();
  if (auto it = body.find("players_rank"); it != body.end()) NearbyLeaderboard = Entries(*it);
}

void EndgameModel::OpenEndGamePanel() {
  const int block = ScreenBlocker::Add(true, 0.5f);
  // Forces the fetch when a joined player has no row in the last one, or when the score has moved
  // far enough past that row during the season. With a limit of 10 and a row at stage 110, a score
  // of 120 forces it and 119 does not.
  const bool forced =
      IsInEndgame() &&
      (!IsPlayerOnLeaderboard() ||
       (IsSeasonActive() && ReportedProgress - GetCurrentLeaderboardStage() >=
                                ServerVarsModel::endgameForceLeaderboardStagesPushed));
  ServerAPI::EndgameLeaderboard(
      [this, block](const ServerResponse& response) {
        ScreenBlocker::Remove(block);
        if (!response.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateGenericErrorPanel(response.ErrorCode);
          }
          return;
        }
        ParseLeaderboardData(response.data);
        EndgameScreenHooks::Get().createEndgamePanel();
      },
      forced, this);
}

void EndgameModel::CheckForSeasonPendingCompletion() {
  lastSeasonInfo.reset();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (!inbox) return;
  // Newest first: only the first season record counts.
  for (const AnnouncementModel::Info& info : inbox->AllAnnouncementInfos) {
    if (!info || info->Category != AnnouncementCategory::EndGameSeason) continue;
    // The cast gives null for a record of another type, and the search ends here all the same, so
    // an older result is not taken in its place.
    lastSeasonInfo = std::dynamic_pointer_cast<EndgameAnnouncementInfo>(info);
    return;
  }
}

bool EndgameModel::HasPendingSeasonCompletion() {
  CheckForSeasonPendingCompletion();
  return lastSeasonInfo && !lastSeasonInfo->Collected && lastSeasonInfo->SeasonNumber != lastSeasonSeen;
}

void EndgameModel::TryShowEndgameSeasonCompletePanel() {
  if (!HasPendingSeasonCompletion()) return;
  // Noted before the panel opens, because the inbox event can call this again while the panel
  // still waits its turn.
  lastSeasonSeen = lastSeasonInfo->SeasonNumber;
  // The panel reads the record from lastSeasonInfo when it starts; opened by the game at load,
  // it waits its turn among the panels.
  PanelModel::OpenInTurn([] { EndgameScreenHooks::Get().createSeasonCompletePanel(); });
}

void EndgameModel::OpenEndgameOnboardingPanel() {
  EndgameScreenHooks::Get().createTutorialPanel();
}

void EndgameModel::OpenPreviousLeaderboardPanel() {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::EndgamePreviousLeaderboard(
      [this, block](const ServerResponse& response) {
        ScreenBlocker::Remove(block);
        if (!response.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateGenericErrorPanel(response.ErrorCode);
          }
          return;
        }
        PreviousLeaderboard = PreviousLeaderboardInfo::FromJson(response.data);
        platform::LogInfo(kLog, PreviousLeaderboard->ToString());
        EndgameScreenHooks::Get().createPreviousLeaderboardPanel();
      },
      false, this);
}

// ---- persistence ----

void EndgameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  if (InChallenge()) return;
  // LoadData reads these same keys back, so a renamed key has to change in both places or its
  // value is lost on the next load.
  w.Set("current_season_display_id", CurrentSeasonID);
  w.Set("player_active_season_display_id", ActiveSeasonID);
  w.Set("current_season_start_date", StartDate);
  w.Set("current_season_end_date", EndDate);
  w.Set("next_season_start_date", NextSeasonStart);
  w.Set("last_season_onboard", LastSeasonOnboard);
  w.Set("ReportedProgress", ReportedProgress);
  w.Set("ReportedProgressSeason", ReportedProgressSeason);
  w.Set("last_season_complete_displayed", lastSeasonSeen);
}

void EndgameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Voids replies to requests sent before this load, which could otherwise write the earlier
  // state's season or score over the loaded one.
  ++generation_;
  LoadData(r.AsJson(), false);
}

// Sends only the player's own records; the season ids and dates are left out.
void EndgameModel::SaveToServer(platform::Json& dict) {
  dict["last_season_onboard"] = LastSeasonOnboard;
  dict["ReportedProgress"] = ReportedProgress;
  dict["ReportedProgressSeason"] = ReportedProgressSeason;
  dict["last_season_complete_displayed"] = lastSeasonSeen;
}
