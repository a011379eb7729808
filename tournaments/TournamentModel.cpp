/*
 * Keeps the joined tournament and the next one as two records and derives from them, against the
 * game clock, one status that the queries, the bonus and the score reports depend on. Records come
 * from the save, from server syncs and from the join reply; RefreshTournamentStatus() recomputes
 * the status, sets a timer for the next boundary and announces a change. While the status is
 * Active, UpdateProgress() decides whether a stage is worth sending and HandleReportReply() folds
 * the answer back into the record. Requests are answered later, so generation_ tells whether a
 * score or retirement reply still belongs to the record held.
 */
#include "tournaments/TournamentModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "achievements/AchievementModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerVarsModel.h"
#include "server/api/PrestigeAPI.h"
#include "server/api/TournamentsAPI.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentHooks.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PrestigeModel"), TournamentModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, TournamentModel);
SKYREND_SERVER_SAVE_PARTICIPANT(TournamentModel);

namespace {

constexpr const char* kLog = "tournaments";
// Names of the two timers. Invoke and CancelInvoke have to be given the same name, or an earlier
// timer stays pending beside the new one.
constexpr const char* kRefresh = "RefreshTournamentStatus";
constexpr const char* kRetry = "waitToRetryStageSubmit";

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

DateTime Device() {
  return ZVTime::DeviceUtcNow();
}

// DateTime::MinValue stands for "not set" in the records, so a time is tested with this before it
// is compared with the clock.
bool IsMin(DateTime t) {
  return t.Ticks() == DateTime::MinValue.Ticks();
}

// Keeps countdowns from going below zero once their moment has passed.
TimeSpan NotNegative(TimeSpan t) {
  return t.Ticks() < 0 ? TimeSpan() : t;
}

template <typename T>
T Value(const platform::Json& dict, std::string_view key, T fallback) {
  return ZVTool::GetValueOrDefault<T>(key, dict, fallback);
}

// Falls back to stage 1 when there is no stage controller.
int CurrentStage() {
  StageLogicController* stage = StageLogicController::instance();
  return stage ? stage->currentStage : 1;
}

// The record a join reply or the player dictionary describes; the stage it starts at and the
// honour accepted under their own keys.
TournamentInfo RecordFrom(const platform::Json& d, const char* progressKey) {
  TournamentInfo t;
  t.bonusType = Value<BonusType>(d, "tournament_bonus_type", BonusType::None);
  t.bonusAmount = Value<double>(d, "tournament_bonus_amount", 0.0);
  t.prizeType = Value<PrizeType>(d, "tournament_prize_type", PrizeType::None);
  t.tournamentID = Value<std::string>(d, "tournament_id", "");
  t.startTime = Value<DateTime>(d, "tournament_start", DateTime::MinValue);
  t.endTime = Value<DateTime>(d, "tournament_end_utc", DateTime::MinValue);
  // The fallback depends on the key: "start_stage" begins with 's' and gives 1, while
  // "tournament_score" gives 0, meaning nothing accepted yet. A new key passed in here has to be
  // checked against that first letter.
  t.progressReported = Value<int>(d, progressKey, progressKey[0] == 's' ? 1 : 0);
  t.honourReported = Value<int>(d, "tournament_glory", 0);
  t.tournamentBracket = Value<int>(d, "tournament_bracket", 1);
  t.prizeID = Value<int>(d, "tournament_prize_id", 1);
  t.isSuper = Value<bool>(d, "tournament_is_super", false);
  t.prizeExpiryTimestamp = Value<DateTime>(d, "tournament_rewards_expiry", DateTime::MinValue);
  return t;
}

}  // namespace

// The status is derived anew when the game has loaded and whenever it resumes, since the clock may
// have crossed a boundary in between. A language change empties the prize tables, so they are
// parsed again on the next request.
void TournamentModel::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { RefreshTournamentStatus(); }));
  connections_.push_back(LoadChain::GameResumed().Connect([this](float) { RefreshTournamentStatus(); }));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { ClearPrizeInfoCache(); }));
  }
}

// The account lives in the same scene and is made by a folder above: it is there once every
// component of the scene has woken.
void TournamentModel::Start() {
  connections_.push_back(TournamentHooks::Get().connectAccountSynced([] {
    const int count = TournamentHooks::Get().profileTournamentCount();
    AchievementModel* achievements = AchievementModel::instance();
    // A negative count leaves the achievement as it is.
    if (count >= 0 && achievements) {
      achievements->SetProgress(AchievementType::ParticipatedTournament, ZVDouble(count), false);
    }
  }));
}

// The handlers made in Awake() capture this, so their connections are given up together with the
// component.
void TournamentModel::OnDestroy() {
  connections_.clear();
}

// ---- queries ----

bool TournamentModel::IsSuperTournamentRunning() const {
  if (currentTournament) return currentTournament->isSuper;
  if (!nextTournament) return false;
  DateTime start, end;
  if (!TournamentHooks::Get().superTournamentEventWindow(start, end)) return false;
  return nextTournament->startTime >= start && nextTournament->startTime < end;
}

bool TournamentModel::IsActiveTournament() const {
  return currentTournament && tournamentStatus == TournamentStatus::Active;
}

// Retired and Ended count as taking part: the record is still held and its rank and rewards can
// still matter.
bool TournamentModel::IsTournamentParticipant() const {
  return tournamentStatus == TournamentStatus::Active ||
         tournamentStatus == TournamentStatus::Ended ||
         tournamentStatus == TournamentStatus::Retired;
}

// True during the lead-up to the next start, and just while the status is None. With a start at
// 12:00 and a preview of two hours, it holds from just after 10:00 up to and including 12:00.
bool TournamentModel::IsTournamentPreview() const {
  if (!nextTournament || IsMin(nextTournament->startTime)) return false;
  if (tournamentStatus != TournamentStatus::None) return false;
  const DateTime now = ZVTime::currentTimeUTC();
  return now > nextTournament->startTime - ServerVarsModel::previewDurationTournament &&
         now <= nextTournament->startTime;
}

// Joining goes through a prestige, and a player who has not prestiged at least once is turned away
// here.
bool TournamentModel::CanJoin() const {
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige || prestige->GetPrestigeCount() < 1) return false;
  return !IsTournamentPreview() && tournamentStatus == TournamentStatus::Available;
}

TimeSpan TournamentModel::GetRemainingActiveTime() const {
  return currentTournament ? NotNegative(currentTournament->timeLeft()) : TimeSpan();
}

// Joining closes before the tournament ends, by the same reduction DeriveStatus() uses. With 600
// seconds left and a reduction of 120 this gives 480; with 90 left it gives zero.
TimeSpan TournamentModel::GetRemainingJoinTime() const {
  if (!nextTournament) return TimeSpan();
  return NotNegative(nextTournament->timeLeft() -
                     TimeSpan::FromSeconds(ServerVarsModel::tournamentJoinReductionSeconds));
}

TimeSpan TournamentModel::GetPreviewTime() const {
  if (!nextTournament) return TimeSpan();
  return NotNegative(nextTournament->startTime - ZVTime::currentTimeUTC());
}

int TournamentModel::GetTournamentProgressReported() const {
  return currentTournament ? currentTournament->progressReported : 0;
}

int TournamentModel::GetTournamentHonourReported() const {
  return currentTournament ? currentTournament->honourReported : 0;
}

// Picks the record the player is looking at: the next one before joining, the joined one
// afterwards. The pointer leads into the member itself, so it must not be kept across anything
// that replaces or resets the record. Null when that record is empty.
const TournamentInfo* TournamentModel::InQuestion() const {
  const bool beforeJoin = tournamentStatus == TournamentStatus::None ||
                          tournamentStatus == TournamentStatus::Available;
  const std::optional<TournamentInfo>& t = beforeJoin ? nextTournament : currentTournament;
  return t ? &*t : nullptr;
}

std::string TournamentModel::GetTournamentRules() const {
  const TournamentInfo* t = InQuestion();
  if (!t) {
    platform::LogError(kLog, "tournamentInfo is null");
    return "";
  }
  // Without a bonus model the value stays empty and the rules text is still built. The text id
  // ends in the bonus type's enum name, so each bonus type needs its own localized entry.
  std::string value;
  if (BonusModel* bonuses = BonusModel::instance()) {
    value = bonuses->GetBonusDisplayStringPrefix(ZVDouble(t->bonusAmount), t->bonusType, "", true);
  }
  return ZVTool::Format(L("TOURNAMENT_RULES_" + std::string(EnumName(t->bonusType))), value);
}

// Reads the rank from the leaderboard data cached in the record, without asking the server. 0
// means no rank is known: not taking part, no cached data, or no "player_self" entry in it.
int TournamentModel::GetCurrentRank() const {
  if (!IsTournamentParticipant() || !currentTournament) return 0;
  const platform::Json& data = currentTournament->cachedTournamentData;
  if (!data.is_object()) return 0;
  auto self = data.find("player_self");
  if (self == data.end() || !self->is_object()) return 0;
  return ZVTool::GetInt("rank", *self, 0);
}

// Ranks {1, 2, 2} give true and {1, 1, 3} give false. A list with no rank 1, the empty one
// included, also gives true.
bool TournamentModel::HasUndisputed(const std::vector<int>& ranks) {
  int firsts = 0;
  for (int rank : ranks) {
    if (rank == 1 && ++firsts > 1) return false;
  }
  return true;
}

// ---- status ----

TournamentModel::Derived TournamentModel::DeriveStatus(const std::optional<TournamentInfo>& current,
                                                       const std::optional<TournamentInfo>& next,
                                                       DateTime now, double joinReduction) {
  // The joined record has priority: the next one is looked at just when there is no joined record
  // or its prize expiry has passed. An expiry that is not set keeps the joined record in force.
  Derived out;
  const bool gone = !current || (!IsMin(current->prizeExpiryTimestamp) &&
                                 current->prizeExpiryTimestamp <= now);
  if (gone) {
    if (!next) return out;
    const double toStart = (next->startTime - now).TotalSeconds();
    const double toEnd = (next->endTime - now).TotalSeconds();
    // Say the next tournament starts in 100 seconds, ends in 1000 and the reduction is 60. Now the
    // status is None with a refresh after 100; at the start toEnd is 900, so it becomes Available
    // with a refresh after 840. From then on neither branch applies and the status is None without
    // a timer.
    if (toStart <= 0 && toEnd - joinReduction > 0) {
      out.status = TournamentStatus::Available;
      out.refreshAfter = toEnd - joinReduction;
    } else if (toStart > 0) {
      out.refreshAfter = toStart;
    }
    return out;
  }
  // The end is tested before the retirement, so a retired player's tournament turns into Ended
  // like any other.
  if (now >= current->endTime) {
    out.status = TournamentStatus::Ended;
    return out;
  }
  out.status = current->isRetired ? TournamentStatus::Retired : TournamentStatus::Active;
  out.refreshAfter = (current->endTime - now).TotalSeconds();
  return out;
}

// Safe to call repeatedly: the pending timer is cancelled first, so one refresh at most is
// waiting, and listeners hear of a status just when it differs from the last one announced.
void TournamentModel::RefreshTournamentStatus() {
  CancelInvoke(kRefresh);
  const Derived d = DeriveStatus(currentTournament, nextTournament, ZVTime::currentTimeUTC(),
                                 ServerVarsModel::tournamentJoinReductionSeconds);
  tournamentStatus = d.status;
  // tournamentStatus must be stored before this call, because UpdateProgress() checks it through
  // IsActiveTournament(). The report is unforced, so the cooldowns still decide whether anything
  // is sent.
  if (d.status == TournamentStatus::Active) UpdateProgress(false, false);
  // The extra hundredth of a second lets the timer fire just past the boundary, where
  // DeriveStatus() gives the new status, not the old one.
  if (d.refreshAfter) {
    // A boundary further off than the timer can hold is watched again on the next refresh.
    const float after = static_cast<float>(std::min(*d.refreshAfter, 1.0e7)) + 0.01f;
    Invoke(kRefresh, after, [this] { RefreshTournamentStatus(); });
  }
  if (d.status != lastTournamentStatus) {
    lastTournamentStatus = d.status;
    onStatusUpdate.Invoke(d.status);
  }
}

// ---- joining ----

void TournamentModel::JoinTournament(Action onSuccess, Action onFail) {
  // The stage is read once, before the request, so the server and the later TournamentPrestige()
  // work with the same number even if the stage changes while the reply is under way.
  const int prestigeStage = CurrentStage();
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::Prestige(
      prestigeStage,
      [this, blocker, prestigeStage, onSuccess, onFail](const ServerResponse& response) {
        // The blocker goes first, so that success and failure alike give the screen back.
        ScreenBlocker::Remove(blocker);
        if (!response.IsSuccess) {
          Alert("ERROR", response.ErrorCode == "406"
                             ? L("MAX_PRESTIGE_REACHED_DESC")
                             : L("TOURNAMENT_NOT_AVAILABLE") + " (" + response.ErrorCode + ")");
          if (onFail) onFail();
          return;
        }
        AnalyticsController::LogUniqueCampaignEvent(AnalyticEvent::FirstTournament);
        const platform::Json& d = response.data;
        TournamentInfo joined = RecordFrom(d, "start_stage");
        // Progress starts from 1 after the prestige, while progressReported holds the start stage
        // the server gave.
        joined.progress = 1;
        currentTournament = joined;
        // From here on, replies to score reports sent for the previous record are dropped.
        ++generation_;
        TournamentHooks::Get().markProfileCacheInvalid();
        if (PrestigeModel* prestige = PrestigeModel::instance()) {
          prestige->TournamentPrestige(prestigeStage, response);
        }
        // -1 marks a reply without a count; the achievement is then left alone.
        const int count = Value<int>(d, "tournament_count", -1);
        AchievementModel* achievements = AchievementModel::instance();
        if (count != -1 && achievements) {
          achievements->SetProgress(AchievementType::ParticipatedTournament, ZVDouble(count), true);
        }
        if (onSuccess) onSuccess();
        StageScoreUpdatedStatusChanged.Invoke(true);
      },
      this, "None", true);
}

// ---- reports ----

void TournamentModel::UpdateProgress(bool forceUpdate, bool showError, Action onSuccess,
                                     Action onFail) {
  // A defeated boss counts as having reached the following stage: on stage 40 with the boss down,
  // 41 is reported.
  StageLogicController* stage = StageLogicController::instance();
  const int current = stage ? stage->currentStage : 1;
  const int updateStage = stage && stage->bossDefeated ? current + 1 : current;
  UpdateProgress(updateStage, forceUpdate, showError, std::move(onSuccess), std::move(onFail));
}

void TournamentModel::UpdateProgress(int updateStage, bool forceUpdate, bool showError,
                                     Action onSuccess, Action onFail) {
  const DateTime device = Device();
  // Forcing skips the cooldown between attempts, but not the need for an active tournament or the
  // ban during a prestige, when the stage is in flux.
  if (!IsActiveTournament() || PrestigeModel::isPrestiging ||
      (!forceUpdate &&
       device < lastReportAttemptTime.AddSeconds(ServerVarsModel::tournamentUpdateAttemptCooldown))) {
    if (onFail) onFail();
    return;
  }
  TournamentInfo& t = *currentTournament;
  StageLogicController* stage = StageLogicController::instance();
  // Without a stage controller there is no upper limit, so the clamp below has no effect.
  const int maxStage = stage ? stage->GetMaxStage() : INT_MAX;
  // Takes the best stage known, limited by maxStage. With progress 120, updateStage 115 and a
  // maximum of 200, 120 is reported.
  int reportedStage = std::min(maxStage, std::max(t.progress, updateStage));
  HonourModel* honourModel = HonourModel::instance();
  const int honour = honourModel ? honourModel->HonourAmount : 0;
  bool news = false;
  // More honour outranks any stage, so the current stage is reported even if it is lower than
  // before. With progress 120, honour going from 2 to 3 and the player on stage 5, 5 is sent;
  // HandleReportReply() then lowers the record to match.
  const bool honourRose = t.honourReported < honour;
  if (honourRose) {
    reportedStage = updateStage;
    news = true;
  } else {
    news = t.progressReported < reportedStage;
  }
  // Something new is sent when the normal cooldown is over, or earlier if the end is near, the
  // stage has jumped far enough, the honour rose or the caller forces it. Without news nothing is
  // sent, not even when forced.
  const bool send =
      news && (device >= lastReportedTime.AddSeconds(ServerVarsModel::tournamentUpdateCooldown) ||
               device.AddMinutes(ServerVarsModel::tournamentEndingSoonMinutes) >= t.endTime ||
               reportedStage >= t.progressReported + ServerVarsModel::tournamentForceUpdateScore ||
               honourRose || forceUpdate);
  if (!send) {
    // A stage held back is remembered in progress, so a later call picks it up through the max
    // above. The caller gets onSuccess, as waiting is no failure.
    t.progress = std::max(t.progress, reportedStage);
    if (onSuccess) onSuccess();
    return;
  }
  // Set when sending, not when answered, so unforced calls made while the reply is awaited are
  // held off by the attempt cooldown.
  lastReportAttemptTime = device;
  const int generation = generation_;
  ServerAPI::TournamentSaveScore(
      reportedStage,
      [this, generation, reportedStage, showError, onSuccess, onFail](const ServerResponse& r) {
        // The reply may come after a join, a load or a claim has replaced or cleared the record.
        // Its stage would then be written into the wrong tournament.
        if (generation != generation_ || !currentTournament) {
          platform::LogWarning(kLog, "Dropped a score reply for an older tournament");
          if (onFail) onFail();
          return;
        }
        HandleReportReply(r, reportedStage, showError, onSuccess, onFail);
      },
      this);
}

// Needs currentTournament to be set, which the reply handler in UpdateProgress() has checked. Each
// failed reply ends in FailUpdateProgress(), which plans a retry; showError decides just whether
// the player is told.
void TournamentModel::HandleReportReply(const ServerResponse& response, int reportedStage,
                                        bool showError, Action onSuccess, Action onFail) {
  if (!response.IsSuccess) {
    const std::string& code = response.ErrorCode;
    if (code == "406") {
      platform::LogError(kLog, "Failed to update score: invalid player or invalid score.");
      if (showError) Alert("ERROR", "TOURNAMENT_UPDATE_FAILED_406");
    } else if (code == "409") {
      platform::LogError(kLog, "Failed to update score: no tournament or tournament has ended.");
      // The server says the tournament is over or unknown, so the local status is derived again.
      RefreshTournamentStatus();
      if (showError) Alert("ERROR", "TOURNAMENT_UPDATE_FAILED_409");
    } else if (showError) {
      Alert("ERROR", L("TOURNAMENT_UPDATE_FAILED") + " (" + code + ")");
    }
    if (onFail) onFail();
    FailUpdateProgress();
    return;
  }
  // An answered report starts the normal cooldown, even when one of the checks below leads to a
  // resync.
  lastReportedTime = Device();
  const platform::Json& d = response.data;
  const bool surpassed = Value<bool>(d, "surpassed_max_advancement", false);
  // A reply without a stage reads as 0 and so counts as lower than the reported stage in the check
  // below.
  const int stage = Value<int>(d, "stage", 0);
  const int glory = Value<int>(d, "tournament_glory", 0);
  const bool retired = Value<bool>(d, "tournament_is_retired", false);
  // Each of the three disagreements is logged, and a server variable decides whether it leads to a
  // resync. A resync returns before the record is touched; otherwise the reply is applied as
  // usual.
  if (surpassed) {
    platform::LogError(kLog, "Client surpassed max advancable stage since last score update");
    if (ServerVarsModel::tournamentSurpassMaxAdvancementResync) return Resync("TOURNAMENT_SURPASSED_MAX");
  }
  if (stage < reportedStage) {
    platform::LogError(kLog, "Server stage " + std::to_string(stage) +
                                 " shouldn't be less than client stage " +
                                 std::to_string(reportedStage));
    if (ServerVarsModel::tournamentServerClientMismatchResync) {
      return Resync("TOURNAMENT_SERVER_CLIENT_MISMATCH");
    }
  }
  if (retired) {
    platform::LogError(kLog, "Cannot update score after retiring from tournament");
    if (ServerVarsModel::tournamentScoreRetireResync) return Resync("TOURNAMENT_RETIRED_SCORE");
  }
  TournamentInfo& t = *currentTournament;
  // For the same honour, stages can only rise, so a late reply with a lower stage does not undo
  // progress made since.
  t.progressReported = std::max(t.progressReported, stage);
  t.progress = std::max(t.progress, stage);
  // With higher honour the stage is overwritten, not maximised: a record at stage 120 that gains
  // honour at stage 5 must read 5, or later reports from 6 upwards would not count as news.
  if (t.honourReported < glory) {
    t.honourReported = glory;
    t.progressReported = stage;
    t.progress = stage;
  }
  if (onSuccess) onSuccess();
  onProgressReported.Invoke(stage);
  SuccessUpdateProgress();
}

// Shows the message for as long as the download is delayed, so the player knows why the progress
// is about to be replaced.
void TournamentModel::Resync(const char* message) {
  const int delay = ServerVarsModel::accountResyncDelaySecs;
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(L(message), static_cast<float>(delay));
  }
  TournamentHooks::Get().downloadProgress(static_cast<float>(delay));
}

void TournamentModel::SuccessUpdateProgress() {
  isSubmittedStageUpToDate_ = true;
  StageScoreUpdatedStatusChanged.Invoke(true);
}

void TournamentModel::FailUpdateProgress() {
  isSubmittedStageUpToDate_ = false;
  // Repeated failures push the single retry back instead of piling up timers. The retry is
  // unforced and passes through the same cooldown checks as any other report.
  CancelInvoke(kRetry);
  Invoke(kRetry, static_cast<float>(ServerVarsModel::tournamentScoreAutoResubmitOnErrorCooldown),
         [this] { UpdateProgress(false, false); });
  StageScoreUpdatedStatusChanged.Invoke(false);
}

// ---- leaderboard, prize id, collect, retire, next ----

void TournamentModel::GetTournamentLeaderboard(std::function<void(const platform::Json&)> onSuccess,
                                               std::function<void(const std::string&)> onFail) {
  ServerAPI::TournamentLeaderboard(
      [this, onSuccess, onFail](const ServerResponse& r) {
        // A successful but empty reply is treated as a failure, so onSuccess receives a non-empty
        // object.
        if (r.IsSuccess && r.data.is_object() && !r.data.empty()) {
          if (onSuccess) onSuccess(r.data);
          return;
        }
        // A 404 means the server has no such tournament for the player. The record is cleared,
        // replies still under way are made stale, and the status then follows the next tournament.
        if (r.ErrorCode.find("404") != std::string::npos) {
          currentTournament.reset();
          ++generation_;
          RefreshTournamentStatus();
        }
        if (onFail) onFail(r.ErrorCode);
      },
      this);
}

void TournamentModel::GetTournamentPrizeIDFromServer(
    std::function<void(const ServerResponse&)> callback) {
  ServerAPI::TournamentGetPrizeID(
      [callback](const ServerResponse& r) {
        if (callback) callback(r);
      },
      this, false);
}

void TournamentModel::CollectReward(Action onCollected, Action onFail, Action onProcessing) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  TournamentHooks::Get().markProfileCacheInvalid();
  ServerAPI::TournamentClaimRewards(
      [this, blocker, onCollected, onFail, onProcessing](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        // The claim is accepted but not finished, so the record is kept and can be claimed again
        // later. The attempt time is stored for GetLastCollectTime().
        if (r.IsSuccess && Value<bool>(r.data, "is_processing", false)) {
          lastCollectAttemptTime = Device();
          if (onProcessing) onProcessing();
          return;
        }
        if (r.IsSuccess) {
          // Rewards are handed out before the record is cleared, and the status is refreshed
          // before the callbacks, so listeners already see the tournament as gone.
          RewardModel::ProcessRewards(r, "Tournaments", "", "", "rewards", true, nullptr);
          currentTournament.reset();
          ++generation_;
          RefreshTournamentStatus();
          if (onCollected) onCollected();
          CollectRewardDelegate.Invoke();
        } else {
          if (r.ErrorCode.find("404") != std::string::npos) {
            currentTournament.reset();
            ++generation_;
            RefreshTournamentStatus();
          }
          if (onFail) onFail();
          Alert("ERROR", r.ErrorMessage);
        }
        TournamentHooks::Get().invalidateHolidayInfoCache();
      },
      this);
}

void TournamentModel::RetireCurrentTournament() {
  if (!currentTournament) {
    Alert("TOURNAMENT_RETIREMENT_FAILED", "TOURNAMENT_RETIRE_NULL");
    return;
  }
  if (tournamentStatus != TournamentStatus::Active) {
    Alert("TOURNAMENT_RETIREMENT_FAILED", "TOURNAMENT_RETIRE_WHEN_NOT_ACTIVE");
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  const int generation = generation_;
  ServerAPI::TournamentRetire(
      [this, blocker, generation](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        if (r.IsSuccess) {
          const bool retired = Value<bool>(r.data, "tournament_is_retired", false);
          // The flag is written just when the record is still the one the request was made for.
          // The refresh below turns it into the Retired status.
          if (currentTournament && generation == generation_) currentTournament->isRetired = retired;
          if (!retired) Alert("TOURNAMENT_RETIREMENT_FAILED", "TOURNAMENT_RETIRE_SUCCESS_FAIL");
        } else {
          Alert("TOURNAMENT_RETIREMENT_FAILED", "TOURNAMENT_RETIRE_FAIL");
        }
        RefreshTournamentStatus();
      },
      this);
}

void TournamentModel::UpdateNextTournamentDate(DateTime date) {
  if (ChallengeTournamentModel::IsInChallengeMode) return;
  // Syncs repeat the same date, so a start already known causes no further request.
  if (nextTournament && nextTournament->startTime.Ticks() == date.Ticks()) return;
  ServerAPI::TournamentGetNext([this](const ServerResponse& r) { SetNextTournamentInfo(r); }, this);
}

void TournamentModel::SetNextTournamentInfo(const ServerResponse& reply) {
  // A failed reply leaves the known next tournament in place.
  if (!reply.IsSuccess) return;
  const platform::Json& d = reply.data;
  TournamentInfo next;
  next.bonusType = Value<BonusType>(d, "tournament_bonus_type", BonusType::None);
  next.bonusAmount = Value<double>(d, "tournament_bonus_amount", 0.0);
  next.prizeType = Value<PrizeType>(d, "tournament_prize_type", PrizeType::None);
  // The start and end come under different keys than in RecordFrom(), which is why the record is
  // filled by hand. tournamentID and isSuper keep their defaults.
  next.startTime = Value<DateTime>(d, "next_tournament", DateTime::MinValue);
  next.endTime = Value<DateTime>(d, "next_tournament_end", DateTime::MinValue);
  nextTournament = next;
  RefreshTournamentStatus();
}

// ---- prize tables ----

const std::vector<PrizeInfo>& TournamentModel::ParsePrizeInfoDoc(PrizeType prizeType, int prizeID,
                                                                 bool useSuper) {
  // The returned reference stays valid while other tables are added, as std::map does not move its
  // entries, but ends with ClearPrizeInfoCache(). Copy the rows to keep them longer.
  auto& cache = useSuper ? allPrizeInfosSuper_ : allPrizeInfos_;
  const std::string key = std::string(EnumName(prizeType)) + "_" + std::to_string(prizeID);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The entry is made before the rows are read, so a type and id without any rows are cached as an
  // empty table and the document is not searched again.
  std::vector<PrizeInfo>& rows = cache[key];
  const InfoDoc doc =
      InfoDocs::GetInfoDoc(useSuper ? "SuperTournamentRewardInfo" : "TournamentRewardInfo");
  const std::string typeName(EnumName(prizeType));
  const std::string idText = std::to_string(prizeID);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (doc.GetCellString(r, "PrizeType", false) != typeName) continue;
    // Ids are compared as text: 3 matches a cell "3" but not "03".
    if (doc.GetCellString(r, "PrizeID", false) != idText) continue;
    PrizeInfo info;
    if (PrizeInfo::TryParse(doc, r, info)) rows.push_back(std::move(info));
  }
  return rows;
}

const std::vector<PrizeInfo>& TournamentModel::ParsePrizeInfoDoc(PrizeType prizeType, int prizeID) {
  return ParsePrizeInfoDoc(prizeType, prizeID, IsSuperTournamentRunning());
}

std::vector<PrizeInfo> TournamentModel::GetAllTournamentPrizes(int prizeID) {
  const TournamentInfo* t = InQuestion();
  if (!t) return {};
  return ParsePrizeInfoDoc(t->prizeType, prizeID, IsSuperTournamentRunning());
}

// The first row covering the rank wins, in document order. Empty when no row covers it or there is
// no record to take the prize type from.
std::optional<PrizeInfo> TournamentModel::GetTournamentPrize(int rank, int prizeID) {
  for (const PrizeInfo& p : GetAllTournamentPrizes(prizeID)) {
    if (p.Covers(rank)) return p;
  }
  return std::nullopt;
}

void TournamentModel::ClearPrizeInfoCache() {
  allPrizeInfos_.clear();
  allPrizeInfosSuper_.clear();
}

// ---- bonus ----

void TournamentModel::LoadTournamentBonuses() {
  // Depends on a status already derived, so callers that change the records must refresh first, as
  // LoadFromServer() does.
  if (!currentTournament || tournamentStatus != TournamentStatus::Active) return;
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->ModifyBonus(currentTournament->bonusType, ZVDouble(currentTournament->bonusAmount),
                         BONUS_ID, true);
  }
}

// ---- persistence ----

void TournamentModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // A missing record is written as an empty Json value; the reader takes a null value and an
  // absent key alike as no record.
  w["currentTournament"] = currentTournament ? currentTournament->ToJson() : platform::Json();
  w["nextTournament"] = nextTournament ? nextTournament->ToJson() : platform::Json();
}

void TournamentModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Replies to requests made before the load must not write into the loaded records.
  ++generation_;
  const platform::Json& dict = r.AsJson();
  auto read = [&dict](const char* key) {
    std::optional<TournamentInfo> out;
    auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return out;
    TournamentInfo t;
    // A damaged record is logged and left out, and does not stop the other one from loading.
    if (TournamentInfo::FromJson(*it, t)) {
      out = t;
    } else {
      platform::LogError(kLog, std::string("the saved ") + key + " is not a tournament record");
    }
    return out;
  };
  currentTournament = read("currentTournament");
  nextTournament = read("nextTournament");
}

void TournamentModel::LoadFromServer(const platform::Json& d) {
  if (!d.is_object()) return;
  if (d.contains("next_tournament")) {
    UpdateNextTournamentDate(Value<DateTime>(d, "next_tournament", DateTime::MinValue));
  }
  if (d.contains("tournament_end_utc")) {
    TournamentInfo fresh = RecordFrom(d, "tournament_score");
    fresh.isRetired = Value<bool>(d, "tournament_is_retired", false);
    // The same tournament keeps what the device reached beyond the accepted stage.
    if (currentTournament && currentTournament->tournamentID == fresh.tournamentID) {
      // With 130 reached on the device and 120 accepted by the server, progress stays 130 and
      // progressReported becomes 120, so the next report sees news and sends the difference.
      fresh.progress = std::max(currentTournament->progress, fresh.progressReported);
      fresh.cachedTournamentData = currentTournament->cachedTournamentData;
      fresh.cachedTournamentDataTimestamp = currentTournament->cachedTournamentDataTimestamp;
    } else {
      fresh.progress = std::max(1, fresh.progressReported);
      // Bumped just for a different tournament; a score reply under way for the same one still
      // applies.
      ++generation_;
    }
    currentTournament = fresh;
  }
  // Runs even when the reply carries no tournament. Without an expiry key the expiry is cleared,
  // which DeriveStatus() reads as no expiry.
  if (currentTournament) {
    currentTournament->prizeExpiryTimestamp =
        Value<DateTime>(d, "tournament_rewards_expiry", DateTime::MinValue);
  }
  // The order matters: the bonus is applied just when the refreshed status is Active.
  RefreshTournamentStatus();
  LoadTournamentBonuses();
}

void TournamentModel::Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}
