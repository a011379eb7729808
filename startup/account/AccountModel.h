#pragma once
// The player's identity towards the game server: registers a new player, keeps the id, token
// and support code, syncs periodically, downloads the server's progress when the local game has
// drifted, and asks the player to log in again when the server refuses the token.
#include <functional>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class AccountImportPanelScript;
class AccountLoginPanelScript;
class AccountVerifyPanelScript;
class PanelScript;
class ServerResponse;
enum class StageType;

// The modes of the e-mail and password form.
enum class LoginPanelType {
  Login = 0,
  ReLogin = 1,
  CreateAccount = 2,
  CreateAccountLinkToEmail = 3,
  ChangePassword = 4
};

enum class AccountStatus { None = 0, Verifying = 1, Created = 2 };

class AccountModel : public Singleton<AccountModel>,
                     public ISavableGlobal,
                     public IServerSave,
                     public IServerInit,
                     public ISaveExport {
 public:
  using BoolCallback = std::function<void(bool)>;
  static constexpr const char* PLAYER_PREF_PLAYER_ID_KEY = "player_id";

  // Fills the account slots of the server client and the interface (AccountModelWiring.cpp).
  AccountModel();

  std::string playerID;
  std::string playerGroup;
  std::string displayName;
  std::string email;
  std::string verifyingEmail;
  std::string authToken;
  std::string adID;
  DateTime registeredTime = DateTime::UtcNow();
  std::string facebookID;
  std::string appleId;
  std::string googleGamesId;
  bool googleGamesLoginComplete = false;
  std::string countryCode;
  AccountStatus accountStatus = AccountStatus::None;
  DateTime lastSyncTime = DateTime::MinValue;
  DateTime savedLastSyncTime = DateTime::MinValue;
  ClanMember playerProfileData;
  // Records no feature of their own keeps yet, saved among the player's entries
  // (player/model/PlayerSaveSections.h): the players this account reported, the holiday
  // bundle's e-mail and where the shop dialogue stands.
  std::vector<std::string> reportedPlayers;
  std::string holidayBundleEmail;
  int shopDialogueCurrentIndex = 0;
  DateTime lastViewedDialogue;
  bool playerProfileDataCacheInvalid = false;
  bool challengePlayerProfileDataCacheInvalid = false;
  int promptTimes = 0;
  int promptPrestige = -1;
  platform::Json deviceHistory = platform::Json::object();

  platform::Event<> accountRegisteredDelegate;
  platform::Event<> accountSyncedDelegate;
  platform::Event<> displayNameChangedDelegate;
  platform::Event<ClanMember&> playerProfileDataEditedDelegate;
  platform::Event<ClanMember&> playerProfileDataServerValuesChangedDelegate;
  platform::Event<const std::string&> supportCodeSetDelegate;
  platform::Event<> ctParticipationCountRefreshDelegate;
  platform::Event<> accountVerifiedDelegate;

  const std::string& supportCode() const { return supportCode_; }
  void supportCode(const std::string& value);

  bool IsPlayerRegistered() const { return playerID.size() > 5; }
  void SyncPlayer(bool forceSync, BoolCallback callback);
  void SyncPlayerExplicit();
  bool IsSyncedToServer();
  void DownloadProgress(float delaySecs);
  void DownloadProgressCallBack(const ServerResponse& response);
  static void SetNextPlayersStagePlayerPref(const platform::Json& dict);
  void InitServerAPI();
  void SetPlayerIdPlayerPref();
  static std::string GetPlayerIdPlayerPref();
  void SetAccountStatus(AccountStatus status);
  bool ValidateAccount();
  void UpdateAcountVerificationFromServer(const platform::Json& dict);
  std::string GetMainAccountCode() const;
  // Whether a register or sync request is waiting for its reply.
  bool IsRequestInFlight() const { return inFlight_ != Request::None; }
  // Runs `send` once the server has heard of the diamonds the device holds: at once, or after
  // the answer of the sync out or of the one the collected tiers are owed.
  void AfterDiamondsReported(std::function<void()> send);
  // Runs `send` once a sync sent from now on is answered.
  void AfterFreshSync(std::function<void()> send);

  // Re-login and import.
  void OnNeedToLogin();
  void ReimportAccountGoogle();
  void ImportAccountGoogle();
  using Action = std::function<void()>;
  void ImportProgressUsingFacebook(Action success, Action failure);
  void ImportProgressUsingApple(Action success, Action failure);
  void ImportAccountApple(Action success, Action failure, const std::string& appleToken);
  // The confirmation step of the e-mail and Facebook imports; `sender` holds "email",
  // "password" or "fbToken".
  void ImportAccountStatsHandler(const ServerResponse& response, const platform::Json& sender,
                                 Action success, Action failure);
  void ImportAccountSaveHandler(const ServerResponse& response, std::function<void()> success,
                                std::function<void()> failure);
  PanelScript* reloginPanel() const;
  void ImportProgressUsingEmail(Action success, Action failure);
  // The import choice (e-mail, Facebook, Apple); null when its template is missing.
  AccountImportPanelScript* CreateImportProgressPanel(Action success, Action failure);

  // Account creation, linking and passwords (AccountModelFlows.cpp).
  using SubmitDelegate = std::function<void(AccountLoginPanelScript* panel,
                                            const std::string& email, const std::string& password)>;
  bool isLinkedToEmail() const { return !email.empty(); }
  bool isLinkedToFacebook() const { return !facebookID.empty(); }
  bool isLinkedToApple() const { return !appleId.empty(); }
  bool isLinkedToGoogle() const { return !googleGamesId.empty(); }
  bool isLinkedToAny() const {
    return isLinkedToEmail() || isLinkedToFacebook() || isLinkedToApple() || isLinkedToGoogle();
  }
  void ShowAccountPanel(bool iPrompted);
  AccountLoginPanelScript* CreateLoginPanel(LoginPanelType type, SubmitDelegate submit);
  AccountVerifyPanelScript* CreateAccountVerifyPanel(bool ignoreFacebook);
  void CreateAccountWithEmail(LoginPanelType type, BoolCallback callback);
  void CreateAccountWitApple(Action success);
  void CreateAccountWithGoogle(const std::string& googleGamesToken, Action success);
  void ChangePassword(Action success, Action failure);
  void SendPasswordReset(const std::string& mail, BoolCallback callback);
  void ClearGoogleId();
  void ResetAccount(Action success, Action failure);
  void SetVerifyingEmail(const std::string& value) { verifyingEmail = value; }
  void SetEmail(const std::string& value) { email = value; }
  static bool EmailIsValid(const std::string& mail);
  // The account prompt: opens it when the player has no account, has reached the server's
  // prompt stage and was not asked in this prestige run nor too often in all.
  void PromptAccountCreation();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& saveDict) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& saveDict) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;
  void ExportToDict(platform::Json& dict) override;

  // Profile record (AccountModelProfile.cpp). The edits and statistics update the record and
  // mark the cached copies stale.
  void ServerInit() override;
  void UpdateLocalPlayerProfileData();
  void UpdateLocalPlayerClanData();
  void EditPlayerName(const std::string& name);
  void EditPlayerAvatar(const std::string& avatarID);
  void EditPlayerAvatarIncrementCount(int count);
  void EditPlayerAvatarFrame(const std::string& frameID);
  void EditPlayerTitle(int titleID);
  void EditProfileBackground(ProfileBackgroundType type, const std::string& id);
  void PullPlayerProfileDataServerValues();
  void RaidPlayerXPChangedHandler(double raidXP);
  void RaidCardLevelUpHandler(int previousLevel, int newLevel);
  void WildcardCurrencyChangedHandler(int total, int change);
  void DailyRaidTicketsAddedHandler(int count);
  void CraftingPowerChangedHandler();
  void TotalPetLevelsChangedHandler(int total);
  void SkillPointChangedHandler();
  void ClanCrateUsedHandler();
  void PrestigeHandler();
  // The stage-changed handler that may ask the player to create an account
  // (AccountModelPrompt.cpp).
  void PromptAccountCreation(StageType stageType);
  void ChangeDisplayName(const std::string& name, BoolCallback callback);
  void SetCTParticipationCount(int count);
  int CurrentCTParticipationCount() const {
    return playerProfileData.challengeTournamentParticipation;
  }
  void CurrentCTParticipationCount(int count) {
    playerProfileData.challengeTournamentParticipation = count;
  }
  void IncrementCTParticipationCount();
  void ParseCTParticipationCountFromDict(const platform::Json& dict);
  double GetPlayerRaidXP() const { return playerProfileData.raidTotalXP; }

  // Rank texts of profile screens: the key names the label, the string is its value.
  static std::string GetTournamentRankKey(int undisputedCount);
  static std::string GetTournamentRankKey(const ClanMember* member);
  static std::string GetTournamentRankString(const ClanMember* member);
  static std::string GetChallengeTournamentRankKey(const ClanMember* member);
  static std::string GetChallengeTournamentRankString(const ClanMember* member);

  static float SyncIntervalSeconds();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Request { None, Register, Sync };

  void SetupAdID();
  void ConnectStageChanged();
  void ConnectProfileStatistics();
  void ProfileEdited();
  void PlayerProfileCallBack(const ServerResponse& response);
  void SaveFileLoadedHandler();
  void SendRegister(BoolCallback callback);
  void SendSync(BoolCallback callback);
  std::vector<BoolCallback> TakeWaiting();
  // After a register or sync reply: the spends waiting for it go, unless a sync still owes.
  void ReleaseHeldSends();
  // A sync for the held requests: now, or after the answer of the request out.
  void SendOwedSync();
  // Whether tiers were collected that no sync has claimed yet.
  static bool TiersAwaitSync();
  static void Report(std::vector<BoolCallback> callbacks, bool success);
  void RegisterCallBack(const ServerResponse& response);
  void SyncCallBack(const ServerResponse& response, bool isChallengeRegistration);
  void ApplySyncReply(const ServerResponse& response);
  void OpenReloginDialog(const std::string& title, const std::string& text,
                         std::function<void()> onYes);
  // `blocker`, when not 0, is the screen block the import's reply gives back.
  void ImportWithToken(const std::string& kind, const std::string& token, int blocker = 0);
  // The statistics preview of the Facebook import, once the login gave a token.
  void ImportStatsWithFacebookToken(const std::string& token, Action success, Action failure);
  void AlertNoFacebookToken();
  void OpenEmailRelogin();
  void StartAsNewPlayer();
  void SaveNow();
  void ShowToast(const std::string& id, float seconds);
  void ShowAlert(const std::string& title, const std::string& text,
                 std::function<void()> onClose = {});

  std::string supportCode_;
  int registerFailedRetryBlockerId_ = 0;
  platform::Handle<PanelScript> reloginPanel_;
  Request inFlight_ = Request::None;
  // Bumped whenever the identity is replaced, so that an older reply is dropped.
  int identityGeneration_ = 0;
  std::vector<BoolCallback> waiting_;
  // Requests held until the sync they wait for is answered.
  std::vector<std::function<void()>> heldSends_;
  // Tiers were collected after the request out had been built: one more sync is owed.
  bool syncOwedAfterReply_ = false;
  // The sync out claims collected tiers.
  bool claimOut_ = false;
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
  std::vector<SlotFill> hookFills_;
  platform::Connection prestigeReply_;
};

const char* AccountStatusName(AccountStatus status);
