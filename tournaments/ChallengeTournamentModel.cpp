/*
 * Keeps the uncollected, current and next tournament records in step with the server, moves the
 * game between the main save and the run's save, and submits the run's stage. A move flips the
 * static IsInChallengeMode and restarts the game; registerResponse, static too, carries the join
 * reply across the restart to ConsumeRegisterResponse. Whenever records are replaced, by a reply
 * or by a save, the posted bonuses are withdrawn before and posted again after. Submissions share
 * one lock, with at most one waiting in pending_. Server variables overridden for a run keep their
 * earlier values in preOverrideValues until they are undone.
 */
#include "tournaments/ChallengeTournamentModel.h"

#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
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
#include "server/ServerInitManager.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ChallengeAPI.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "tournaments/TournamentHooks.h"
#include "ui/ScreenBlocker.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PrestigeModel"),
                        ChallengeTournamentModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ChallengeTournamentModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ChallengeTournamentModel);

namespace {

constexpr const char* kLog = "tournaments";
// These names are the keys that tie each Invoke to its CancelInvoke.
constexpr const char* kUnlock = "UnlockScoreSubmission";
constexpr const char* kResubmit = "ResubmitScore";
constexpr const char* kEndCheck = "CheckTournamentEnd";

// The mode flag is process-wide, so the folders below read it from the start: the save files
// pick the challenge save, request bodies leave out what a challenge does not carry, and the
// helpers' texts change.
const bool kChallengeModeInstalled = [] {
  // A function rather than a copied value, so readers see the flag as it is after each switch.
  GameFacts::Get().isInChallengeMode = [] { return ChallengeTournamentModel::IsInChallengeMode; };
  return true;
}();

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// Returns the kept record when the key is missing or its value is null, empty or not a dictionary,
// so a reply with "next": null leaves NextInfo as it was. A newly parsed record has no noted bonus
// ids, so the caller has to withdraw the old record's bonuses before assigning the result.
std::optional<ChallengeTournamentInfo> Parsed(const platform::Json& body, const char* key,
                                              const std::optional<ChallengeTournamentInfo>& kept) {
  auto it = body.find(key);
  ChallengeTournamentInfo info;
  if (it == body.end() || !ChallengeTournamentInfo::TryParse(*it, info)) return kept;
  return info;
}

}  // namespace

// The exact names a tournament may change. Both sources of overrides, the values in the server's
// reply and the cell of the starting table, pass through Override and so through this list.
bool ChallengeTournamentModel::MayOverride(std::string_view serverVar) {
  static constexpr std::string_view kAllowed[] = {
      "challengeTournamentForceUpdateScore",
      "challengeTournamentOfflineStageCap",
      "challengeTournamentUpdateAttemptCooldown",
      "challengeTournamentEndingSoonMinutes",
      "challengeTournamentEquipmentSalvageMultiplier",
      "challengeTournamentSalvageMultiplier",
      "challengeTournamentSkillTreeResetPercentMS",
  };
  return std::find(std::begin(kAllowed), std::end(kAllowed), serverVar) != std::end(kAllowed);
}

void ChallengeTournamentModel::Awake() {
  LoadTables();
}

// The account is made by a folder above in the same scene: it is there once all have woken.
void ChallengeTournamentModel::Start() {
  // A run's player is registered from the join reply by the account's first sync, which may
  // come after the game has loaded: its records are fetched then.
  connections_.push_back(TournamentHooks::Get().connectAccountSynced([this] {
    // SaveAndRestart raised this flag; the first sync after the restart ends the switch.
    IsDoingAccountSwitch = false;
    if (ServerLoadState::Get().isGameLoaded() && TournamentHooks::Get().isPlayerRegistered()) Init();
  }));
  // Once the game has loaded, a registered player's records come from the server; the first
  // load of a new run is over one frame later.
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] {
    if (TournamentHooks::Get().isPlayerRegistered()) Init();
    Invoke("EndChallengeJoin", 0, [] { IsChallengeJoin = false; });
  }));
  // A game that loaded before this start has no load event left to raise.
  if (ServerLoadState::Get().isGameLoaded() && TournamentHooks::Get().isPlayerRegistered()) Init();
  OverrideServerVars();
}

void ChallengeTournamentModel::Init() {
  // The sync event, the load event and Start itself can each get here, in whichever order they
  // come; only the first has an effect.
  if (didInit_) return;
  didInit_ = true;
  // Makes the cached records look ancient, so UpdateInfo asks the server even when a save has
  // already supplied CurrentInfo.
  lastSyncTime = DateTime::MinValue;
  // The reply may come after this object is destroyed, so the callback goes through a handle and
  // checks it.
  platform::Handle<ChallengeTournamentModel> self(this);
  UpdateInfo([self](bool ok) {
    ChallengeTournamentModel* model = self.Get();
    if (!model || !ok) return;
    if (model->HasJoinedTournament() || model->UncollectedInfo) model->UpdateLeaderboard({}, false);
    if (IsInChallengeMode && IsFirstTimeChallengeJoin) {
      // Cleared before the delegate runs, so the tutorial is announced once.
      IsFirstTimeChallengeJoin = false;
      model->ShowTutorialDelegate.Invoke();
    }
  });
  // Runs at once on the records at hand, without waiting for the reply; ParseInfo does both again
  // with the new ones.
  UpdateBonuses();
  UpdateTournamentEnd();
}

void ChallengeTournamentModel::OnDestroy() {
  // The posted ids are held in CurrentInfo, which goes with this object, so this is the last
  // chance to withdraw them.
  RemoveBonuses();
  connections_.clear();
}

// ---- derived state ----

bool ChallengeTournamentModel::HasJoinedTournament() const {
  return CurrentInfo && CurrentInfo->HasJoinedTournament();
}

bool ChallengeTournamentModel::IsTournamentOngoing() const {
  return HasJoinedTournament() && !CurrentInfo->IsTournamentOver();
}

// An uncollected tournament takes precedence: while one is held, its flag is the answer even if
// the current tournament differs.
bool ChallengeTournamentModel::IsSuper() const {
  if (UncollectedInfo) return UncollectedInfo->IsSuper;
  return CurrentInfo && CurrentInfo->IsSuper;
}

// A run in progress is never locked. Outside a run, a missing PlayerModel counts as locked, and
// reaching exactly the unlock stage is enough to unlock.
bool ChallengeTournamentModel::IsATLocked() const {
  if (IsInChallengeMode) return false;
  PlayerModel* player = PlayerModel::instance();
  return !player || player->GetMaxStageReached() < ServerVarsModel::challengeTournamentUnlockStage;
}

// Both ends are excluded: with a window from 10:00 to 12:00, neither 10:00 sharp nor 12:00 sharp
// is joinable.
bool ChallengeTournamentModel::IsJoinable() const {
  if (!CurrentInfo || CurrentInfo->HasJoinedTournament()) return false;
  return ZVTime::currentTimeUTC() > CurrentInfo->StartDate &&
         CurrentInfo->JoinTimeLeft().TotalSeconds() > 0;
}

// True only between the start of the preview and the start of the tournament. With a preview of
// two hours and a start at 12:00, that is after 10:00 and before 12:00. A start that was never set
// has no preview.
bool ChallengeTournamentModel::IsPreview() const {
  if (!NextInfo || NextInfo->StartDate.Ticks() == DateTime::MinValue.Ticks()) return false;
  const DateTime now = ZVTime::currentTimeUTC();
  return now > NextInfo->StartDate - ServerVarsModel::challengeTournamentPreviewDuration() &&
         now < NextInfo->StartDate;
}

// ---- the records ----

void ChallengeTournamentModel::UpdateInfo(std::function<void(bool)> callback, bool forceUpdate) {
  const DateTime now = ZVTime::currentTimeUTC();
  // The cached records serve until they are too old, the day changes, the current tournament ends
  // or the next one starts. The day check stands apart from the age: a sync at 23:59 is repeated
  // at 00:01 though only two minutes have passed.
  const bool needed =
      forceUpdate || !CurrentInfo ||
      (now - lastSyncTime).TotalSeconds() > ServerVarsModel::challengeTournamentGetInfoCacheDurationSeconds ||
      lastSyncTime.DayOfYear() != now.DayOfYear() || CurrentInfo->IsTournamentOver() ||
      (NextInfo && NextInfo->StartDate.Ticks() != DateTime::MinValue.Ticks() &&
       now >= NextInfo->StartDate);
  if (!needed) {
    // True here means the records at hand are current, not that a request was made.
    if (callback) callback(true);
    return;
  }
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::GetChallengeTournament(
      [self, callback](const ServerResponse& r) {
        ChallengeTournamentModel* model = self.Get();
        if (model && r.IsSuccess) {
          model->lastSyncTime = ZVTime::currentTimeUTC();
          model->ParseInfo(r.data);
        } else if (!r.IsSuccess) {
          platform::LogError(kLog, r.ErrorMessage);
        }
        // Runs after ParseInfo, so the caller sees the new records, and it runs on failure and
        // without a model too, so a waiting caller gets an answer either way.
        if (callback) callback(r.IsSuccess);
      },
      this);
}

void ChallengeTournamentModel::ParseInfo(const platform::Json& body) {
  if (!body.is_object()) {
    platform::LogError(kLog, "the challenge tournament reply is not a record");
    return;
  }
  HasJoinedTournamentThisWindow =
      ZVTool::GetValueOrDefault<bool>("entered_current_join_period", body, false);
  // The bonuses posted belong to the record they came from.
  RemoveBonuses();
  UncollectedInfo = Parsed(body, "uncollected", UncollectedInfo);
  // Parsed falls back on the old record, so CurrentInfo having a value does not show that this
  // reply brought one. Only a new record may set the start values and overrides below, and a
  // successful probe also guarantees that CurrentInfo is filled when they are read.
  const bool currentParsed = [&] {
    auto it = body.find("current");
    ChallengeTournamentInfo probe;
    return it != body.end() && ChallengeTournamentInfo::TryParse(*it, probe);
  }();
  CurrentInfo = Parsed(body, "current", CurrentInfo);
  NextInfo = Parsed(body, "next", NextInfo);
  if (currentParsed) {
    StartingGoldMag = CurrentInfo->StartingGoldMag;
    TournamentTypeId = CurrentInfo->TourneyId.value_or("");
    // The tuning of this tournament holds while its run is loaded and is undone with the other
    // overrides when the run is left.
    if (ServerVarsModel::challengeTournamentServerVarOverrideEnabled && IsInChallengeMode) {
      // TryParse gives -1 when the server sends no value, so the variable is left alone then, as
      // it is for 0.
      if (CurrentInfo->ForceUpdateScore > 0) {
        Override("challengeTournamentForceUpdateScore", std::to_string(CurrentInfo->ForceUpdateScore));
      }
      if (CurrentInfo->OfflineStageCap > 0) {
        Override("challengeTournamentOfflineStageCap", std::to_string(CurrentInfo->OfflineStageCap));
      }
    }
  }
  UpdateBonuses();
  // The end date may have changed with the reply, so the check is set up again.
  UpdateTournamentEnd();
  // One event per record, with null for a record that is not there, so listeners have to accept
  // null. The pointer leads into this model's own record, whose contents the next parse replaces.
  InfoUpdatedDelegate.Invoke(UncollectedInfo ? &*UncollectedInfo : nullptr);
  InfoUpdatedDelegate.Invoke(CurrentInfo ? &*CurrentInfo : nullptr);
}

// Safe to repeat, as it withdraws before posting. Outside a run nothing is posted, even when there
// is a current record.
void ChallengeTournamentModel::UpdateBonuses() {
  RemoveBonuses();
  if (IsInChallengeMode && CurrentInfo) CurrentInfo->ApplyBonuses();
}

void ChallengeTournamentModel::RemoveBonuses() {
  if (CurrentInfo) CurrentInfo->RemoveBonuses();
}

// ---- the end of the run ----

void ChallengeTournamentModel::UpdateTournamentEnd() {
  CancelInvoke(kEndCheck);
  if (!IsInChallengeMode || !HasJoinedTournament()) return;
  CheckTournamentEnd();
  if (!hasShownEndPanel) InvokeRepeating(kEndCheck, 1, 1, [this] { CheckTournamentEnd(); });
}

void ChallengeTournamentModel::CheckTournamentEnd() {
  // A prestige in progress only puts the panel off: the timer keeps running, and a later tick
  // shows it.
  if (PrestigeModel::isPrestiging || hasShownEndPanel || !CurrentInfo) return;
  if ((CurrentInfo->TournamentEndDate() - ZVTime::currentTimeUTC()).TotalSeconds() > 0) return;
  CancelInvoke(kEndCheck);
  // Set before the listeners run, so a listener that leads back here does not show the panel
  // twice.
  hasShownEndPanel = true;
  ShowEndPanelDelegate.Invoke();
}

// ---- server-variable overrides ----

void ChallengeTournamentModel::Override(const std::string& name, const std::string& value) {
  if (!MayOverride(name)) {
    platform::LogError(kLog, "a challenge tournament may not override " + name);
    return;
  }
  ServerVarsModel* vars = ServerVarsModel::instance();
  if (!vars) return;
  // The value before the first override is the one to restore.
  if (!preOverrideValues.contains(name)) preOverrideValues[name] = vars->GetServerVarValue(name);
  // Setting the same variable again changes only its present value; the noted one stays. A
  // variable at 5, set to 10 and then to 20, goes back to 5.
  vars->SetServerVar(name, value);
}

void ChallengeTournamentModel::OverrideServerVars() {
  // TournamentTypeId selects the table row, so without one there is nothing to apply. Entering a
  // run through SaveAndRestart leaves PrevWasInChallengeMode false, which lets this pass.
  if (!IsInChallengeMode || TournamentTypeId.empty() || PrevWasInChallengeMode) return;
  // Brings the variables back to their own values first, so nothing set earlier mixes with this
  // tournament's row.
  UndoServerVarOverrides();
  const InfoDoc doc = InfoDocs::GetInfoDoc("ChallengeTournamentStartingInfo");
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (doc.GetCellString(r, "TourneyID", false) != TournamentTypeId) continue;
    const std::string cell = doc.GetCellString(r, "ServerVarOverrides", false);
    size_t start = 0;
    // With "a;1,b;2", start goes 0, 4, 8 and the loop ends once it passes the length of 7. An
    // empty cell makes one pass with an empty entry, which the ';' check skips.
    while (start <= cell.size()) {
      const size_t comma = std::min(cell.find(',', start), cell.size());
      const std::string entry = cell.substr(start, comma - start);
      start = comma + 1;
      const size_t semi = entry.find(';');
      // An entry needs exactly one ';'. A malformed one is skipped and the rest of the cell still
      // applies.
      if (semi == std::string::npos || entry.find(';', semi + 1) != std::string::npos) continue;
      Override(entry.substr(0, semi), entry.substr(semi + 1));
    }
    // The first row with the id decides; later rows with the same id are not read.
    return;
  }
}

void ChallengeTournamentModel::UndoServerVarOverrides() {
  if (ServerVarsModel* vars = ServerVarsModel::instance()) {
    for (const auto& [name, value] : preOverrideValues) vars->SetServerVar(name, value);
  }
  // Emptied so that the next run notes the values of its own time instead of restoring these
  // again.
  preOverrideValues.clear();
}

// ---- switching between the main game and the run ----

std::optional<platform::Json> ChallengeTournamentModel::ConsumeRegisterResponse() {
  std::optional<platform::Json> reply = std::move(registerResponse);
  // Moving out of an optional leaves it holding a value, so the reset is what makes the reply
  // available only once; a second call gets nullopt.
  registerResponse.reset();
  if (!reply) return std::nullopt;
  StartingStage = ZVTool::GetValueOrDefault<int>("start_stage", *reply, 1);
  if (reply->is_object() && reply->contains("challenge_tournament_sync_data")) {
    const platform::Json& sync = (*reply)["challenge_tournament_sync_data"];
    // A reply without usable starting equipment passes an empty text, which empties the list
    // instead of leaving the last run's equipment in it.
    ParseAutoEquipList(sync.is_object() && sync.contains("starting_equipment") &&
                               sync["starting_equipment"].is_string()
                           ? sync["starting_equipment"].get<std::string>()
                           : std::string());
  }
  // Lowered again by the load handler in Start.
  IsChallengeJoin = true;
  return reply;
}

// Takes names separated by ';' or ',', each with an optional prefix up to its first colon:
// "x:A;B,C" is looked up as A, B and C. Unknown names are dropped silently, and a name listed
// twice is added twice.
void ChallengeTournamentModel::ParseAutoEquipList(const std::string& rawList) {
  AutoEquipList.clear();
  size_t start = 0;
  while (start <= rawList.size() && !rawList.empty()) {
    const size_t end = rawList.find_first_of(";,", start);
    std::string piece = rawList.substr(start, end == std::string::npos ? end : end - start);
    if (const size_t colon = piece.find(':'); colon != std::string::npos) {
      piece = piece.substr(colon + 1);
    }
    const EquipmentID id = ParseEnum<EquipmentID>(piece, true, false, EquipmentID::None);
    if (id != EquipmentID::None) AutoEquipList.push_back(id);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// Goes into the run or back out of it. Leaving, or entering with files that still match the
// bucket, needs only the restart; entering without such files asks the server first, and
// HandleJoinReply carries on from there.
void ChallengeTournamentModel::SwitchSaveFiles(bool isTournamentJoin) {
  if (isTournamentJoin && !HasJoinedTournament()) {
    TournamentHooks::Get().incrementCTParticipationCount();
  }
  // Leaving a run is allowed even without a joined record, so a player cannot be held in it by a
  // lost one.
  if (!isTournamentJoin && !IsInChallengeMode && !HasJoinedTournament()) {
    platform::LogError(kLog, "Failed to switch save. User not in a tournament.");
    return;
  }
  // Forced, so the last stage is sent before the run is left even if the limits would hold it
  // back, and without an error panel.
  if (IsInChallengeMode) TrySubmitScore(true, false);
  if (!CurrentInfo) return;
  // The run's files belong to the bucket they were made for; files of another bucket go, but
  // only once the server has answered the join that replaces them.
  const bool staleFiles = !IsInChallengeMode && SaveModel::HasChallengeSave() &&
                          (CurrentInfo->ChallengeTournamentId() != SavedChallengeTournamentId ||
                           !CurrentInfo->HasJoinedTournament());
  if (IsInChallengeMode || (SaveModel::HasChallengeSave() && !staleFiles)) {
    SaveAndRestart();
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::RegisterChallenge([self, blocker](const ServerResponse& r) {
    // Comes before the model check, so the screen is released even if the model has gone.
    ScreenBlocker::Remove(blocker);
    if (ChallengeTournamentModel* model = self.Get()) {
      model->HandleJoinReply(r);
    } else if (!r.IsSuccess) {
      // With the model gone there is nobody to show an error, but the flags still have to say that
      // the game stayed in the main mode.
      IsInChallengeMode = PrevWasInChallengeMode = false;
    }
  });
}

void ChallengeTournamentModel::HandleJoinReply(const ServerResponse& r) {
  if (!r.IsSuccess) {
    IsInChallengeMode = PrevWasInChallengeMode = false;
    PanelModel* panels = PanelModel::instance();
    if (r.ErrorCode == "429") {
      if (panels) panels->CreateTooManyRequestsErrorPanel(r);
    } else {
      Alert("ERROR", r.ErrorCode == "406" ? L("MAX_PRESTIGE_REACHED_DESC")
                                          : L("TOURNAMENT_NOT_AVAILABLE") + " (" + r.ErrorCode + ")");
    }
    return;
  }
  // The bucket named in the reply comes first, because CurrentInfo may date from before the join
  // and hold an empty id.
  const std::string newId = [&] {
    auto sync = r.data.find("challenge_tournament_sync_data");
    return sync != r.data.end() && sync->is_object()
               ? ZVTool::GetValueOrDefault<std::string>("bucket_id", *sync, "")
               : CurrentInfo ? CurrentInfo->ChallengeTournamentId() : std::string();
  }();
  if (SaveModel::HasChallengeSave()) {
    platform::LogInfo(kLog, "Replacing old CT save " + SavedChallengeTournamentId + " with new " + newId);
    DeleteChallengeSaveFiles();
  }
  // Static, so it outlives the restart below; ConsumeRegisterResponse takes it afterwards.
  registerResponse = r.data;
  // Has to follow the deletion above, which clears the saved id. SwitchSaveFiles later compares
  // this id with the current bucket to tell whether the run's files are stale.
  SavedChallengeTournamentId = newId;
  SaveAndRestart();
}

// Switches to the other mode, whichever is active. The order is the point: all that belongs to the
// old mode is undone and saved first, then the flags change, then the game restarts.
void ChallengeTournamentModel::SaveAndRestart() {
  if (IsInChallengeMode) {
    UndoServerVarOverrides();
  } else {
    // Reads hasEnteredCTBefore before the next line sets it, so it is true for the first entry
    // only. Both come before the save, which writes the flag.
    IsFirstTimeChallengeJoin = !hasEnteredCTBefore;
    hasEnteredCTBefore = true;
  }
  if (DataWarehouseModel* dw = DataWarehouseModel::instance()) dw->EndSession();
  // Has to run before the flip below, as the save files are chosen by IsInChallengeMode.
  if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
  // Takes the old mode before the next line flips it; swapped, the two flags would always be
  // equal.
  PrevWasInChallengeMode = IsInChallengeMode;
  IsInChallengeMode = !IsInChallengeMode;
  IsDoingAccountSwitch = true;
  ServerInitManager::isAccountSwitch = true;
  // The mode left was saved just now; a save during the restart would write it under the new
  // mode's file names.
  TournamentHooks::Get().restartGame(false, false);
}

void ChallengeTournamentModel::DeleteChallengeSaveFiles() {
  SaveModel::DeleteChallengeSaveFiles();
  // The id names the bucket the files were made for, so it goes with them.
  SavedChallengeTournamentId.clear();
}

void ChallengeTournamentModel::DownloadProgress() {
  if (!IsInChallengeMode) return;
  // The blocker covers the delay as well as the request and is removed when the reply comes.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  Invoke("DownloadProgress", static_cast<float>(ServerVarsModel::challengeTournamentResyncDelaySecs),
         [blocker] {
           ServerInitManager::isAccountSwitch = true;
           // The callback holds nothing but the blocker and works on statics, so it completes the
           // restart even if this model is gone by then.
           ServerAPI::RegisterChallenge([blocker](const ServerResponse& r) {
             ScreenBlocker::Remove(blocker);
             if (r.IsSuccess) {
               // The run is rebuilt from the reply: its old files go only now.
               SaveModel::DeleteChallengeSaveFiles();
               registerResponse = r.data;
             } else {
               platform::LogError(kLog, "Failed to resync challenge mode. Restarting into main game.");
               // The same pair of values SaveAndRestart leaves behind when a run is left, so the
               // restart goes to the main game.
               IsInChallengeMode = false;
               PrevWasInChallengeMode = true;
             }
             TournamentHooks::Get().restartGame(true, false);
           });
         });
}

// ---- score submission ----

void ChallengeTournamentModel::TrySubmitScore(bool forceUpdate, bool showError, Action onSuccess,
                                              Action onFail) {
  // Outside a run this returns without running either callback.
  if (!IsInChallengeMode) return;
  StageLogicController* stage = StageLogicController::instance();
  int current = stage ? stage->currentStage : 1;
  // A defeated boss counts as having reached the next stage: stage 50 with its boss beaten is
  // submitted as 51.
  if (stage && stage->bossDefeated) ++current;
  TrySubmitScore(current, forceUpdate, showError, std::move(onSuccess), std::move(onFail));
}

// Decides whether a stage is sent now, waits or needs no sending. A call outside a run, without a
// record or during a prestige counts as failed.
void ChallengeTournamentModel::TrySubmitScore(int currentStage, bool forceUpdate, bool showError,
                                              Action onSuccess, Action onFail) {
  if (!IsInChallengeMode || !CurrentInfo || PrestigeModel::isPrestiging) {
    if (onFail) onFail();
    return;
  }
  StageLogicController* stageLogic = StageLogicController::instance();
  // Held to the highest stage the game allows, so the step past a beaten boss cannot exceed it.
  const int stage = stageLogic ? std::min(currentStage, stageLogic->GetMaxStage()) : currentStage;
  bool send = forceUpdate;
  // Unforced, a stage must be higher than the last accepted one and meet one of three conditions:
  // the end is near, the gain is large enough, or the cooldown has passed. With 100 accepted and a
  // step of 20, stage 120 goes at once, while 119 waits for one of the other two.
  if (!forceUpdate && stage > LastSubmittedStage) {
    const DateTime now = ZVTime::currentTimeUTC();
    send = now.AddMinutes(ServerVarsModel::challengeTournamentEndingSoonMinutes) >=
               CurrentInfo->TournamentEndDate() ||
           stage >= LastSubmittedStage + ServerVarsModel::challengeTournamentForceUpdateScore ||
           ZVTime::DeviceUtcNow() >
               lastScoreSubmitTime.AddSeconds(ServerVarsModel::challengeTournamentUpdateAttemptCooldown);
  }
  // Having nothing to send counts as success, so a caller waiting for the score to be in place can
  // go on.
  if (!send) {
    if (onSuccess) onSuccess();
    return;
  }
  if (ServerVarsModel::challengeTournamentSubmissionLockEnabled && scoreSubmissionLock) {
    // Waits for the submission in flight and goes after it: nothing counts as sent before it
    // was. A submission waiting before this one gives way to it.
    if (pending_ && pending_->onFail) pending_->onFail();
    pending_ = Pending{stage, forceUpdate, showError, std::move(onSuccess), std::move(onFail)};
    return;
  }
  // Taken before the request, so that a reply, however quick, finds the lock in place to release.
  LockScoreSubmission();
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::ChallengeTournamentSubmitScore(
      stage,
      [self, stage, showError, onSuccess, onFail](const ServerResponse& r) {
        ChallengeTournamentModel* model = self.Get();
        // With the model gone, the reply is dropped and neither callback runs.
        if (!model) return;
        model->UnlockScoreSubmission();
        model->HandleSubmitReply(r, stage, showError, onSuccess, onFail);
      },
      this);
}

void ChallengeTournamentModel::HandleSubmitReply(const ServerResponse& r, int stage, bool showError,
                                                 Action onSuccess, Action onFail) {
  if (r.IsSuccess) {
    const bool surpassed = ZVTool::GetValueOrDefault<bool>("surpassed_max_advancement", r.data, false);
    const int accepted = ZVTool::GetValueOrDefault<int>("stage", r.data, 0);
    const float delay = static_cast<float>(ServerVarsModel::challengeTournamentResyncDelaySecs);
    // Shows the notice for as long as the download is delayed, so the player learns why the run is
    // about to reload.
    auto resync = [delay](const char* message) {
      if (NotificationModel* toasts = NotificationModel::instance()) toasts->ShowNotification(L(message), delay);
      TournamentHooks::Get().downloadProgress(delay);
    };
    // Each of the two checks below is logged in any case, but leads to a resync only if its server
    // variable says so. A resync returns before LastSubmittedStage changes, as the run is to be
    // rebuilt from the server.
    if (surpassed) {
      platform::LogError(kLog, "Client surpassed max advancable stage since last score update");
      if (ServerVarsModel::challengeTournamentSurpassMaxAdvancementResync) {
        return resync("TOURNAMENT_SURPASSED_MAX");
      }
    }
    if (accepted < stage) {
      platform::LogError(kLog, "Server stage " + std::to_string(accepted) +
                                   " shouldn't be less than client stage " + std::to_string(stage));
      if (ServerVarsModel::challengeTournamentServerClientMismatchResync) {
        return resync("TOURNAMENT_SERVER_CLIENT_MISMATCH");
      }
    }
    // Takes the server's figure, not the one sent: if 120 was sent and 110 accepted with the
    // resync off, 120 still counts as higher than the last submitted stage and can be sent again.
    LastSubmittedStage = accepted;
    // The cooldown in TrySubmitScore is measured on the device clock, so the time is noted on that
    // clock and not on currentTimeUTC.
    lastScoreSubmitTime = ZVTime::DeviceUtcNow();
    if (onSuccess) onSuccess();
    ScoreSubmittedDelegate.Invoke(LastSubmittedStage);
    return;
  }
  const std::string& code = r.ErrorCode;
  if (code == "406") {
    platform::LogError(kLog, "Failed to update score: invalid player or invalid score.");
    if (showError) Alert("ERROR", "CHALLENGE_TOURNAMENT_UPDATE_FAILED_406");
  } else if (code == "409") {
    platform::LogError(kLog, "Failed to update score: no tournament or tournament has ended.");
    if (showError) Alert("ERROR", "CHALLENGE_TOURNAMENT_UPDATE_FAILED_409");
  } else if (showError) {
    Alert("ERROR", L("CHALLENGE_TOURNAMENT_UPDATE_FAILED") + " (" + code + ")");
  }
  if (onFail) onFail();
  // Keeps a single retry pending however many submissions fail. The retry is unforced and silent,
  // and it works out the stage afresh, so it may send a higher one than the one that failed.
  CancelInvoke(kResubmit);
  Invoke(kResubmit, static_cast<float>(ServerVarsModel::challengeTournamentScoreAutoResubmitOnErrorCooldown),
         [this] { TrySubmitScore(false, false); });
}

// The timer is the fallback for a reply that never comes: the lock opens then by itself. Locking
// again restarts the full duration.
void ChallengeTournamentModel::LockScoreSubmission() {
  scoreSubmissionLock = true;
  CancelInvoke(kUnlock);
  Invoke(kUnlock, static_cast<float>(ServerVarsModel::challengeTournamentSubmissionLockDuration),
         [this] { UnlockScoreSubmission(); });
}

void ChallengeTournamentModel::UnlockScoreSubmission() {
  CancelInvoke(kUnlock);
  scoreSubmissionLock = false;
  if (pending_) {
    // Moved out and cleared before the call, because TrySubmitScore may take the lock and another
    // submission may then need the slot. The waiting one goes through the full set of checks
    // again, so unforced it may turn out not to be needed.
    Pending next = std::move(*pending_);
    pending_.reset();
    TrySubmitScore(next.stage, next.forceUpdate, next.showError, std::move(next.onSuccess),
                   std::move(next.onFail));
  }
}

// ---- persistence ----

void ChallengeTournamentModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // Only the main save carries this id, as it is read there to decide whether the run's files are
  // still good.
  if (!IsInChallengeMode) w["saved_tournament_id"] = SavedChallengeTournamentId;
  if (UncollectedInfo) w["uncollected"] = UncollectedInfo->GetDict();
  if (CurrentInfo) w["current"] = CurrentInfo->GetDict();
  if (NextInfo) w["next"] = NextInfo->GetDict();
  w["LastSubmittedStage"] = LastSubmittedStage;
  w["has_entered_ct"] = hasEnteredCTBefore;
}

void ChallengeTournamentModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json& d = r.AsJson();
  if (!d.is_object()) return;
  // A run's save has no such id, and reading it anyway would replace the one in memory with an
  // empty text.
  if (!IsInChallengeMode) {
    SavedChallengeTournamentId = ZVTool::GetValueOrDefault<std::string>("saved_tournament_id", d, "");
  }
  // The records below are replaced whole, along with their noted ids, so the bonuses have to be
  // withdrawn first.
  RemoveBonuses();
  UncollectedInfo = Parsed(d, "uncollected", UncollectedInfo);
  CurrentInfo = Parsed(d, "current", CurrentInfo);
  NextInfo = Parsed(d, "next", NextInfo);
  // Missing in a new save, which gives 0, so the first stage already counts as higher than the
  // last submitted one.
  LastSubmittedStage = ZVTool::GetValueOrDefault<int>("LastSubmittedStage", d, 0);
  hasEnteredCTBefore = ZVTool::GetValueOrDefault<bool>("has_entered_ct", d, false);
  // Known from the save, the type lets OverrideServerVars find its table row before a reply has
  // come.
  if (CurrentInfo) TournamentTypeId = CurrentInfo->TourneyId.value_or("");
  UpdateBonuses();
}

void ChallengeTournamentModel::SaveToServer(platform::Json& dict) {
  dict["has_entered_ct"] = hasEnteredCTBefore;
}

void ChallengeTournamentModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Once true, on the device or on the server, it stays true, so an older server copy cannot make
  // the player count as new again.
  hasEnteredCTBefore =
      hasEnteredCTBefore || ZVTool::GetValueOrDefault<bool>("has_entered_ct", dict, false);
}
