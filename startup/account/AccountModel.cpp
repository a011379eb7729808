/*
 * Keeps the player's identity and sync state in step with the server. SyncPlayer is the central
 * entry: it registers a player without an id, syncs one that has an id, and lets callers share a
 * request already under way. Replies pass through RegisterCallBack or SyncCallBack, which update
 * the model, tell listeners and may replace local progress with the server's, followed by a
 * restart. Requests that must follow a sync wait in heldSends_ and go once no request is in
 * flight. A generation number lets a reply for an earlier identity be dropped.
 */
#include "startup/account/AccountModel.h"

#include <algorithm>
#include <utility>

#include "achievements/AchievementModel.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCallbacks.h"
#include "platform/core/AsciiCase.h"
#include "platform/io/Preferences.h"
#include "platform/services/Services.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerAPI.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerRequest.h"
#include "server/ServerResponse.h"
#include "server/ServerSave.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"
#include "server/api/ReportsAPI.h"
#include "server/api/SessionAPI.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "telemetry/datawarehouse/AdIdRequester.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AccountModel);
SKYREND_SERVER_SAVE_PARTICIPANT(AccountModel);

namespace {

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

const char* AccountStatusName(AccountStatus status) {
  switch (status) {
    case AccountStatus::Verifying: return "Verifying";
    case AccountStatus::Created: return "Created";
    default: return "None";
  }
}

float AccountModel::SyncIntervalSeconds() {
  // Ten seconds less than the resync limit, so the timer's sync comes before IsSyncedToServer
  // finds the last one too old: 30 minutes give 1790 seconds against a limit of 1800.
  return static_cast<float>(ServerVarsModel::minuteToResyncPlayer * 60 - 10);
}

void AccountModel::supportCode(const std::string& value) {
  supportCode_ = value;
  // An empty code is stored and passed to the crash reporter, but listeners are not told. The
  // field is set first, so a listener that reads it gets the new code.
  if (!value.empty()) supportCodeSetDelegate.Invoke(value);
  platform::Services::CrashReporter().SetUserId(supportCode_);
}

void AccountModel::Awake() {
  SetupAdID();
  ConnectStageChanged();
  if (GameController* controller = GameController::instance()) {
    connections_.push_back(
        controller->SaveFileLoadedDelegate.Connect([this] { SaveFileLoadedHandler(); }));
  }
  connections_.push_back(ServerRequest::OnNeedToLogin.Connect([this] { OnNeedToLogin(); }));
  ConnectProfileStatistics();
  InitServerAPI();
  // At least one second: a server value of 0 minutes would otherwise give -10.
  float interval = std::max(SyncIntervalSeconds(), 1.0f);
  InvokeRepeating("SyncPlayerLoop", interval, interval, [this] { SyncPlayer(true, nullptr); });
}

void AccountModel::OnDestroy() {
  connections_.clear();
  stageChanged_.Disconnect();
  CancelInvoke();
  // No reply will release them now: they go as they would without an account.
  syncOwedAfterReply_ = false;
  // Swapped into a local list, because a send may queue another one, and growing heldSends_ during
  // the loop would invalidate its iterators. ReleaseHeldSends does the same.
  std::vector<std::function<void()>> sends;
  sends.swap(heldSends_);
  for (auto& send : sends) send();
}

void AccountModel::SetupAdID() {
  adID = ServerAPI::adID.empty() ? ServerAPI::NO_AD_ID : ServerAPI::adID;
  // With no id known yet, the model goes on with the placeholder and sets up the server API again
  // when the real id arrives.
  if (adID != ServerAPI::NO_AD_ID) return;
  platform::Handle<AccountModel> self(this);
  AdIdRequester::GetAdId([self](const std::string& id) {
    AccountModel* model = self.Get();
    if (!model) return;
    model->adID = id;
    model->InitServerAPI();
  });
}

void AccountModel::InitServerAPI() {
  ServerAPI::Init(adID, playerID, authToken);
}

void AccountModel::SetPlayerIdPlayerPref() {
  platform::Preferences::SetString(PLAYER_PREF_PLAYER_ID_KEY, playerID);
}

std::string AccountModel::GetPlayerIdPlayerPref() {
  return platform::Preferences::GetString(PLAYER_PREF_PLAYER_ID_KEY);
}

void AccountModel::SaveFileLoadedHandler() {
  // Comes before the sync, so that the request uses the player id and token as they stand after
  // the load.
  InitServerAPI();
  SyncPlayer(true, nullptr);
}

void AccountModel::SyncPlayer(bool forceSync, BoolCallback callback) {
  // One register or sync at a time: a caller during a request shares its outcome.
  if (IsRequestInFlight()) {
    if (callback) waiting_.push_back(std::move(callback));
    return;
  }
  // The first sync of a new challenge run: the join's reply registers the run's player and is
  // its sync, so no other player is registered or synced for the run.
  if (InChallenge() && ChallengeTournamentModel::HasRegisterResponse()) {
    const ServerResponse joined(ChallengeTournamentModel::ConsumeRegisterResponse().value());
    RegisterCallBack(joined);
    SyncCallBack(joined, true);
    if (callback) callback(true);
    return;
  }
  if (playerID.empty()) {
    SendRegister(std::move(callback));
    return;
  }
  // Applies to unforced calls. With a limit of 30 minutes, a sync 1799 seconds ago makes the call
  // do nothing, and one 1800 seconds ago lets it send.
  double sinceSync = (ZVTime::currentTimeUTC() - lastSyncTime).TotalSeconds();
  if (!forceSync && sinceSync < ServerVarsModel::minuteToResyncPlayer * 60.0) return;
  SendSync(std::move(callback));
}

void AccountModel::SendRegister(BoolCallback callback) {
  // Marked before sending, so that any further SyncPlayer call joins waiting_ and no second player
  // is registered.
  inFlight_ = Request::Register;
  if (callback) waiting_.push_back(std::move(callback));
  registerFailedRetryBlockerId_ = ScreenBlocker::Add(true, 0.5f);
  platform::LogInfo("account", "registering the player");
  // The number at the time of sending. If it has changed when the reply arrives, the reply belongs
  // to an earlier identity and must not overwrite the current one.
  int generation = identityGeneration_;
  ServerAPI::Register(
      [this, generation](const ServerResponse& response) {
        if (generation != identityGeneration_) {
          ZVDebug::LogWarning("Dropped a register reply for an older identity");
          // RegisterCallBack normally removes the blocker; a dropped reply does not get there, so
          // it is removed here.
          ScreenBlocker::Remove(registerFailedRetryBlockerId_);
          Report(TakeWaiting(), false);
          ReleaseHeldSends();
          return;
        }
        std::vector<BoolCallback> callbacks = TakeWaiting();
        RegisterCallBack(response);
        Report(std::move(callbacks), response.IsSuccess);
        // Comes last: after a successful registration outside a challenge, RegisterCallBack has
        // already asked for a sync, and the held sends wait for that one too.
        ReleaseHeldSends();
      },
      this);
}

void AccountModel::SendSync(BoolCallback callback) {
  inFlight_ = Request::Sync;
  // Noted as the request is built, so that AfterDiamondsReported knows whether the sync under way
  // claims tiers. TakeWaiting clears it with the reply.
  claimOut_ = TiersAwaitSync();
  if (callback) waiting_.push_back(std::move(callback));
  platform::LogInfo("account", "syncing the player");
  int generation = identityGeneration_;
  ServerAPI::Sync(
      [this, generation](const ServerResponse& response) {
        if (generation != identityGeneration_) {
          ZVDebug::LogWarning("Dropped a sync reply for an older identity");
          Report(TakeWaiting(), false);
          ReleaseHeldSends();
          return;
        }
        std::vector<BoolCallback> callbacks = TakeWaiting();
        SyncCallBack(response, false);
        Report(std::move(callbacks), response.IsSuccess);
        ReleaseHeldSends();
      },
      this);
}

// Taken before the reply is applied: a request that the reply's listeners start is then sent,
// and keeps its own callbacks instead of receiving this reply's outcome.
std::vector<AccountModel::BoolCallback> AccountModel::TakeWaiting() {
  inFlight_ = Request::None;
  claimOut_ = false;
  std::vector<BoolCallback> callbacks;
  callbacks.swap(waiting_);
  return callbacks;
}

void AccountModel::Report(std::vector<BoolCallback> callbacks, bool success) {
  for (auto& callback : callbacks) callback(success);
}

bool AccountModel::TiersAwaitSync() {
  // Collected tiers pay their diamonds on the device at once and on the server with the sync
  // that claims them; a challenge run's tiers are not the main account's.
  AchievementModel* achievements = AchievementModel::instance();
  return achievements && achievements->HasTiersAwaitingSync() && !InChallenge();
}

void AccountModel::AfterDiamondsReported(std::function<void()> send) {
  // With nothing owed and no claim under way, the send goes at once. Otherwise it is held until
  // the claim has been answered, so that the server has heard of the diamonds first.
  const bool owed = TiersAwaitSync();
  if (!owed && !claimOut_) {
    send();
    return;
  }
  heldSends_.push_back(std::move(send));
  if (owed) SendOwedSync();  // else the sync out claims the tiers: its answer first
}

void AccountModel::AfterFreshSync(std::function<void()> send) {
  // Queued before the sync is requested, because SendOwedSync may release the queue before it
  // returns.
  heldSends_.push_back(std::move(send));
  SendOwedSync();
}

void AccountModel::SendOwedSync() {
  if (IsRequestInFlight()) {
    // Built before: it does not carry what is owed.
    syncOwedAfterReply_ = true;
    return;
  }
  SyncPlayer(true, nullptr);
  // SyncPlayer can finish without sending, as when it uses a challenge join's reply. No later
  // reply would release the queue then, so it is done here.
  if (!IsRequestInFlight()) ReleaseHeldSends();
}

void AccountModel::ReleaseHeldSends() {
  if (IsRequestInFlight()) return;  // the reply's own handling sent another
  // The flag is cleared before the sync starts, so one that becomes owed meanwhile can set it
  // again. However many callers asked during the last request, one sync serves them all.
  if (std::exchange(syncOwedAfterReply_, false)) {
    SyncPlayer(true, nullptr);
    if (IsRequestInFlight()) return;
  }
  // The outcome of the last request is not looked at: held sends go after a failed reply as well,
  // instead of waiting without end.
  std::vector<std::function<void()>> sends;
  sends.swap(heldSends_);
  for (auto& send : sends) send();
}

void AccountModel::RegisterCallBack(const ServerResponse& response) {
  ScreenBlocker::Remove(registerFailedRetryBlockerId_);
  if (!response.IsSuccess) {
    platform::LogWarning("account", "registration failed: " + response.ErrorCode);
    // The alert is for a player who has no support code yet. Closing it calls SyncPlayer, which
    // registers again while there is no player id, so the alert returns until a registration
    // succeeds.
    if (!supportCode_.empty()) return;
    ShowAlert("REGISTER_PLAYER_FAILED_TITLE", "REGISTER_PLAYER_FAILED_DESC",
              [this] { SyncPlayer(true, nullptr); });
    return;
  }
  lastSyncTime = savedLastSyncTime = ZVTime::currentTimeUTC();
  playerID = response.GetString("player_id", "");
  SetPlayerIdPlayerPref();
  playerGroup = response.GetString("player_group", "");
  authToken = response.GetString("auth_token", "");
  supportCode(response.GetString("player_code", ""));
  // A reply without created_at or display_name keeps the current value, whereas the fields read
  // with a default of "" are emptied when absent.
  registeredTime = response.GetValueOrDefault<DateTime>("created_at", registeredTime);
  countryCode = response.GetString("country_code", "");
  if (response.ContainsKey("display_name")) displayName = response.GetString("display_name", "");
  if (TestGroupModel* groups = TestGroupModel::instance())
    groups->UpdateDataFromDict(response.data);
  // Saved after the identity fields are set, so the save holds the new player and not a mix of old
  // and new.
  if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
  // The new id and token must be in place before the sync at the end of this method is sent.
  InitServerAPI();
  platform::LogInfo("account", "registered player " + playerID);
  StartupServices::Get().logAnalyticsEvent("LogTempAcountCreated");
  accountRegisteredDelegate.Invoke();
  accountSyncedDelegate.Invoke();
  // A new player's equipped spells, and the tutorial event group's data, come with the sync:
  // without one now they would wait for the next start or the half-hourly resync.
  if (!InChallenge()) SyncPlayer(true, nullptr);
}

void AccountModel::SyncCallBack(const ServerResponse& response, bool isChallengeRegistration) {
  if (!response.IsSuccess) {
    platform::LogWarning("account", "sync failed: " + response.ErrorCode);
    return;
  }
  // Stamped for each successful reply, including those that lead to a download below, so the
  // resync limit counts from here.
  lastSyncTime = savedLastSyncTime = ZVTime::currentTimeUTC();
  // Serves as both the toast's duration and the wait before the download, so the player can read
  // why the game is about to restart.
  float delay = static_cast<float>(ServerVarsModel::accountResyncDelaySecs);
  // The server's progress replaces the local one, so the rest of the reply is not applied. A
  // send_save request, in contrast, uploads the save and carries on.
  if (response.GetValueOrDefault<bool>("force_reset", false)) {
    ShowToast("ACCOUNT_RESYNC", delay);
    DownloadProgress(delay);
    return;
  }
  if (response.GetValueOrDefault<bool>("send_save", false)) {
    ZVDebug::LogError("Forcing to send save...");
    if (SaveModel* saves = SaveModel::instance()) saves->UploadSaveToServer("force_send", "");
  }
  // A difference in either direction triggers the download: 3 on the server and 2 here, or 2 there
  // and 3 here. An absent count reads as 0. The reply to a challenge join is exempt.
  int prestigeCount = response.GetValueOrDefault<int>("prestige_count", 0);
  if (!isChallengeRegistration && prestigeCount != GameFacts::Get().prestigeCount()) {
    StartupServices::Get().logAnalyticsEvent("LogAccountResyncPrestigeCount");
    ShowToast("ACCOUNT_RESYNC_PRESTIGE_COUNT", delay);
    DownloadProgress(delay);
    return;
  }
  ApplySyncReply(response);
}

void AccountModel::ApplySyncReply(const ServerResponse& response) {
  if (response.GetValueOrDefault<bool>("show_player_message", false)) {
    ShowAlert(response.GetString("player_message_title", "Message"),
              response.GetString("player_message_body", "Happy Tapping!"));
  }
  ServerSave::SyncToServer(&response.data);
  if (auto* enforcing = EnforcingInfodocsController::instance()) {
    enforcing->UpdateMinimumInfodocsDate(response.data);
  }
  playerProfileDataCacheInvalid = true;
  StartupServices::Get().sendPlayerInfoEvent();
  platform::LogInfo("account", "synced player " + playerID);
  // Listeners are told last, when the server save and the infodocs date have taken in the reply.
  accountSyncedDelegate.Invoke();
}

void AccountModel::DownloadProgress(float delaySecs) {
  // A challenge run is a player of its own: it downloads its run, not the main game's progress.
  if (InChallenge()) {
    if (ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance()) {
      challenge->DownloadProgress();
    } else {
      platform::LogError("account", "a challenge run's progress download without its model");
    }
    return;
  }
  // Input is blocked from before the delay until the reply, so the player cannot go on with
  // progress that is about to be replaced.
  int blocker = ScreenBlocker::Add(true, 0.5f);
  // Guarded by hand, not by an owner: the blocker goes even when the model does not hear back.
  platform::Handle<AccountModel> self(this);
  ZVTool::ScheduleCallback(
      [self, blocker] {
        // The session is ended before the events are collected for the request. If the download
        // fails, DownloadProgressCallBack deletes that end-session event, since the game then goes
        // on.
        StartupServices::Get().endSession();
        platform::Json events = StartupServices::Get().downloadProgressEvents();
        ServerAPI::DownloadProgress(events, [self, blocker](const ServerResponse& response) {
          ScreenBlocker::Remove(blocker);
          if (AccountModel* model = self.Get()) model->DownloadProgressCallBack(response);
        });
      },
      delaySecs);
}

void AccountModel::DownloadProgressCallBack(const ServerResponse& response) {
  if (!response.IsSuccess) {
    StartupServices::Get().deleteLastEndSessionEvent();
    return;
  }
  // The import and the start stage are stored before the restart, which has to come last because
  // the running game's state is given up with it.
  GameController::StorePendingImport(response.data);
  SetNextPlayersStagePlayerPref(response.data);
  StartupServices::Get().clearStaticEvents();
  GameController::RestartGame(true, true);
}

void AccountModel::SetNextPlayersStagePlayerPref(const platform::Json& dict) {
  // Without a start_stage in the reply, the stored stage stays as it was.
  if (!dict.is_object() || !dict.contains("start_stage")) return;
  StartupServices::Get().setStagePlayerPref(ZVTool::GetValueOrDefault<int>("start_stage", dict, 1));
}

bool AccountModel::IsSyncedToServer() {
  double sinceSync = (ZVTime::currentTimeUTC() - lastSyncTime).TotalSeconds();
  if (sinceSync <= ServerVarsModel::minuteToResyncPlayer * 60.0) return true;
  // Asking has a side effect: an outdated player gets a sync started, and the caller is told false
  // without waiting for it, so it has to ask again later.
  SyncPlayer(true, nullptr);
  return false;
}

void AccountModel::SyncPlayerExplicit() {
  if (InChallenge()) return;
  ShowToast("RESYNCING", 5);
  int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<AccountModel> self(this);
  // Goes through SyncPlayer, so if a request is already in flight the alert reports that request's
  // outcome. The blocker is removed before the model is looked up, so it goes even if the model is
  // gone.
  SyncPlayer(true, [self, blocker](bool success) {
    ScreenBlocker::Remove(blocker);
    if (AccountModel* model = self.Get()) {
      model->ShowAlert(success ? "RESYNCED" : "ERROR",
                       success ? "ACCOUNT_RESYNCED" : "ERROR_GENERIC");
    }
  });
}

void AccountModel::SetAccountStatus(AccountStatus status) {
  accountStatus = status;
  // Fires each time Created is set, even if the status was Created already; ValidateAccount
  // returns early and so avoids the repeat.
  if (status == AccountStatus::Created) accountVerifiedDelegate.Invoke();
}

bool AccountModel::ValidateAccount() {
  if (accountStatus == AccountStatus::Created) return true;
  // One linked login is enough to count as a created account.
  if (email.empty() && facebookID.empty() && appleId.empty() && googleGamesId.empty()) return false;
  SetAccountStatus(AccountStatus::Created);
  return true;
}

void AccountModel::UpdateAcountVerificationFromServer(const platform::Json& dict) {
  for (const char* key : {"email", "facebook_id", "apple_id", "google_games_id"}) {
    if (!ZVTool::GetValueOrDefault<std::string>(key, dict, "").empty()) {
      SetAccountStatus(AccountStatus::Created);
      return;
    }
  }
  // The server knows no login. An address already being verified stays so; a local e-mail is moved
  // to verifyingEmail, since the server has not confirmed it; with neither, there is no account. A
  // second call with the same reply changes nothing, as verifyingEmail is then filled.
  if (!verifyingEmail.empty()) {
    accountStatus = AccountStatus::Verifying;
    email.clear();
  } else if (email.empty()) {
    accountStatus = AccountStatus::None;
  } else {
    verifyingEmail = email;
    email.clear();
    accountStatus = AccountStatus::Verifying;
  }
}

std::string AccountModel::GetMainAccountCode() const {
  if (!InChallenge()) return supportCode_;
  // During a challenge supportCode_ belongs to the run's player, so the main account's code comes
  // from the global save. The name and key must match those it is saved under; if either is not
  // found, the current code is returned.
  auto dict = SaveModel::GetSavableGlobalDict("AccountModel", false);
  if (!dict) return supportCode_;
  return dict->GetValueOrDefault<std::string>("supportCode", supportCode_);
}

void AccountModel::ShowToast(const std::string& id, float seconds) {
  std::string text = LocalizationModel::GetLocalizedString(id);
  // Falls back to the log when the notification could not be shown.
  if (!ServerReplyInterface::Get().showNotification(text, seconds)) {
    platform::LogInfo("account", text);
  }
}

void AccountModel::ShowAlert(const std::string& title, const std::string& text,
                             std::function<void()> onClose) {
  PanelModel* panels = PanelModel::instance();
  // Without a panel model the text is logged and onClose does not run; a failed registration is
  // then tried again at the next SyncPlayer call.
  if (!panels) {
    platform::LogWarning("account", title + ": " + text);
    return;
  }
  PanelModel::PanelCallback close;
  // Given for both of the alert's callbacks, so either way of answering runs onClose. When onClose
  // is empty, close stays empty too, instead of wrapping a function that would throw when called.
  if (onClose) close = [onClose](PanelScript*) { onClose(); };
  panels->CreateAlertPanel(title, text, close, close, true);
}
