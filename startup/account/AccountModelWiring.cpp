// How the account model plugs into the game: its place in the play scene, and the slots it
// answers for as long as it lives (the ids and token every request carries, the registration
// state and event, the raid experience, the test group of panel variants and game-data
// documents, the name the profile screens show and change).
#include <algorithm>
#include <optional>
#include <utility>

#include "artifacts/ArtifactHooks.h"
#include "clan/ClanHooks.h"
#include "data/InfoDocs.h"
#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerSaveSections.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "profile/ProfileAccountHooks.h"
#include "raid/RaidFightHooks.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "shop/ShopHooks.h"
#include "skills/SkillHooks.h"
#include "startup/GameController.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"
#include "tome/TomeHooks.h"
#include "tournaments/TournamentHooks.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelBuildInfo.h"

// Subscribes to the controller's save-file stage in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GameController"), AccountModel);

namespace {

// Reads one string member of the living account through a pointer to member, so the plain text
// slots below need no lambda body of their own. It works for data members only; a value behind a
// getter, such as supportCode(), has to be asked for by hand.
template <typename Field>
std::string AccountField(Field field) {
  // The account is looked up at the moment of the call and not captured, so a slot follows
  // whichever model is current.
  AccountModel* account = AccountModel::instance();
  // Both branches give a std::string by value: a copy of the member, or empty text when there is
  // no account.
  return account ? account->*field : std::string();
}

}  // namespace

// Filled on construction: models built before it in the same scene may ask in their Awake.
AccountModel::AccountModel() {
  // Passes the model's own registration event on to the game-wide one. The lambda captures
  // nothing, so the lasting connection holds no pointer to this model.
  accountRegisteredDelegate.ConnectForever([] { GameEvents::AccountRegistered().Invoke(); });
  // A prestige the server refused for a count that was off is followed by a forced sync.
  hookFills_.push_back(FillSlot(&PrestigeHooks::syncPlayer, [] {
    // The true forces the sync, so it goes out even when the last one was a moment ago; the empty
    // callback means nobody waits for the result.
    if (AccountModel* account = instance()) account->SyncPlayer(true, {});
  }));
  // The deck selector and the shop both end in the explicit sync, not in SyncPlayer(true, {}) as
  // the prestige slot above does.
  hookFills_.push_back(FillSlot(&DeckSelectorHooks::syncPlayerExplicit, [] {
    if (AccountModel* account = instance()) account->SyncPlayerExplicit();
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::resyncAccount, [] {
    if (AccountModel* account = instance()) account->SyncPlayerExplicit();
  }));
  // The caller hands over its own request as send, and the account decides when to run it. Each
  // path has to deal with send, or the request would be lost.
  hookFills_.push_back(
      FillSlot(&ServerGameState::afterDiamondsReported, [](std::function<void()> send) {
        if (AccountModel* account = instance()) {
          account->AfterDiamondsReported(std::move(send));
        } else {
          // Without an account there is nothing to wait for, so the request goes out at once.
          send();
        }
      }));
  // The same contract as afterDiamondsReported, but the wait is for a fresh sync: send is either
  // handed to the account or run on the spot.
  hookFills_.push_back(
      FillSlot(&ServerGameState::afterPlayerSynced, [](std::function<void()> send) {
        if (AccountModel* account = instance()) {
          account->AfterFreshSync(std::move(send));
        } else {
          send();
        }
      }));
  // The ad id, player id and token slots are filled the same way. A request built while no account
  // exists reads empty text for all three, so the readers need no null check.
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountAdID,
                                [] { return AccountField(&AccountModel::adID); }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountPlayerID,
                                [] { return AccountField(&AccountModel::playerID); }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountAuthToken,
                                [] { return AccountField(&AccountModel::authToken); }));
  // The tome unlocks some days after the registration.
  hookFills_.push_back(FillSlot(&TomeHooks::registeredTime, [] {
    // The fallback is the earliest possible time, while PlayerHooks::registeredTime further down
    // falls back to the present. The two slots answer the same question differently when there is
    // no account, so they can't share one lambda.
    AccountModel* account = instance();
    return account ? account->registeredTime : DateTime::MinValue;
  }));
  hookFills_.push_back(FillSlot(&ServerLoadState::isPlayerRegistered, [] {
    AccountModel* account = instance();
    // A missing account counts as not registered.
    return account != nullptr && account->IsPlayerRegistered();
  }));
  // The raid requests carry the raid experience of the player's own profile record.
  hookFills_.push_back(FillSlot(&ServerGameState::playerRaidXP, [] {
    AccountModel* account = instance();
    // The 0.0 keeps both branches a double, so the lambda's return type is deduced without a cast.
    return account ? account->GetPlayerRaidXP() : 0.0;
  }));
  // One captureless lambda serves three slots: the panel variants here, and the artifacts and the
  // game-data documents further down. It is passed by name and never moved from, so it stays
  // usable each time, and the three readers agree on the group.
  auto group = [] { return AccountField(&AccountModel::playerGroup); };
  hookFills_.push_back(FillSlot(&PanelBuildInfo::playerGroup, group));
  // supportCode is an overloaded method that both reads and sets the code, so it goes through the
  // getter and not through AccountField. The startup, clan and profile slots repeat the same body.
  hookFills_.push_back(FillSlot(&OptionsMenuHooks::supportCode, [] {
    AccountModel* account = instance();
    return account ? account->supportCode() : std::string();
  }));
  hookFills_.push_back(FillSlot(&StartupServices::supportCode, [] {
    AccountModel* account = instance();
    return account ? account->supportCode() : std::string();
  }));
  hookFills_.push_back(FillSlot(&ClanHooks::playerCode, [] {
    AccountModel* account = instance();
    return account ? account->supportCode() : std::string();
  }));
  hookFills_.push_back(FillSlot(&ClanHooks::displayName,
                                [] { return AccountField(&AccountModel::displayName); }));
  hookFills_.push_back(FillSlot(&ClanHooks::countryCode,
                                [] { return AccountField(&AccountModel::countryCode); }));
  // Only raises a flag on the account; nothing is rebuilt or sent at this point. The prestige,
  // skill and tournament slots raise the same flag, so several marks in a row count as one.
  hookFills_.push_back(FillSlot(&ClanHooks::markProfileCacheInvalid, [] {
    if (AccountModel* account = instance()) account->playerProfileDataCacheInvalid = true;
  }));
  hookFills_.push_back(FillSlot(&ClanHooks::syncPlayer, [] {
    if (AccountModel* account = instance()) account->SyncPlayer(true, {});
  }));
  // Reads savedLastSyncTime, which is a different member from lastSyncTime; with no account it
  // gives the earliest possible time.
  hookFills_.push_back(FillSlot(&ClanHooks::lastPlayerSyncTime, [] {
    AccountModel* account = instance();
    return account ? account->savedLastSyncTime : DateTime::MinValue;
  }));
  // Hands the prompted flag on unchanged and does nothing without an account.
  hookFills_.push_back(FillSlot(&OptionsMenuHooks::showAccountPanel, [](bool prompted) {
    if (AccountModel* account = instance()) account->ShowAccountPanel(prompted);
  }));
  // The sword master row shows the account's name.
  hookFills_.push_back(FillSlot(&PlayerHooks::registeredTime, [] {
    AccountModel* account = instance();
    return account ? account->registeredTime : DateTime::UtcNow();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::displayName,
                                [] { return AccountField(&AccountModel::displayName); }));
  // The caller owns the connection it gets back. With no account it is an empty one and the
  // handler is attached to nothing, so a screen that asks too early hears no change until it
  // connects again.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::connectProfileChanged,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->displayNameChangedDelegate.Connect(
                                      std::move(handler));
                                }));
  // The event carries the edited record, but these screens only want to know that something
  // changed. The wrapper takes the record and drops it, and it owns the handler because the
  // handler is moved into it.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::connectProfileEdited,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->playerProfileDataEditedDelegate.Connect(
                                      [handler = std::move(handler)](ClanMember&) { handler(); });
                                }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::displayName,
                                [] { return AccountField(&AccountModel::displayName); }));
  // The one edit slot here that answers its caller. The other edits below are silently skipped
  // without an account, but a rename has someone waiting for a result.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::changeDisplayName,
                                [](const std::string& name, ProfileAccountHooks::Reply reply) {
                                  AccountModel* account = instance();
                                  if (account == nullptr) {
                                    // The reply comes even when there is no account, so that a
                                    // screen waiting for it is released; it may be empty, and
                                    // calling an empty std::function would throw.
                                    if (reply) reply(false);
                                    return;
                                  }
                                  account->ChangeDisplayName(name, std::move(reply));
                                }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::editPlayerName, [](const std::string& name) {
    if (AccountModel* account = instance()) account->EditPlayerName(name);
  }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::editPlayerAvatar, [](const std::string& id) {
    if (AccountModel* account = instance()) account->EditPlayerAvatar(id);
  }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::editPlayerAvatarIncrementCount, [](int n) {
    if (AccountModel* account = instance()) account->EditPlayerAvatarIncrementCount(n);
  }));
  hookFills_.push_back(
      FillSlot(&ProfileAccountHooks::editPlayerAvatarFrame, [](const std::string& id) {
        if (AccountModel* account = instance()) account->EditPlayerAvatarFrame(id);
      }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::editPlayerTitle, [](int title) {
    if (AccountModel* account = instance()) account->EditPlayerTitle(title);
  }));
  // The type comes in as a plain int, which lets the hook's signature do without the account's
  // enum.
  hookFills_.push_back(
      FillSlot(&ProfileAccountHooks::editProfileBackground, [](int type, const std::string& id) {
        AccountModel* account = instance();
        // Only 1 and 2 are let through to the cast. A call with 0 or 3 is ignored, so the account
        // isn't handed a background type outside those two.
        if (account && (type == 1 || type == 2)) {
          account->EditProfileBackground(static_cast<ProfileBackgroundType>(type), id);
        }
      }));
  // Gives the caller its own copy of the record, or nothing without an account. Changes made to
  // that copy don't reach the account; those go through the edit slots above.
  hookFills_.push_back(
      FillSlot(&ProfileAccountHooks::ownProfileRecord, []() -> std::optional<ClanMember> {
        AccountModel* account = instance();
        if (!account) return std::nullopt;
        // The refresh has to come before the copy on the next line, or the caller would get the
        // record as it stood after some earlier refresh.
        account->UpdateLocalPlayerProfileData();
        return account->playerProfileData;
      }));
  // Same steps as the profile slot above, for the raid; the tournament slot further down does it
  // once more. A change to how the record is refreshed belongs in all three.
  hookFills_.push_back(FillSlot(&RaidFightHooks::ownProfileRecord, []() -> std::optional<ClanMember> {
    AccountModel* account = instance();
    if (!account) return std::nullopt;
    account->UpdateLocalPlayerProfileData();
    return account->playerProfileData;
  }));
  // Starts the pull and returns nothing; who needs the values listens through
  // connectOwnProfileServerValuesChanged.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::pullOwnProfileServerValues, [] {
    if (AccountModel* account = instance()) account->PullPlayerProfileDataServerValues();
  }));
  // Unlike the player screens' slot on the same event, this one passes the edited record on to the
  // handler.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::connectOwnProfileEdited,
                                [](ProfileAccountHooks::RecordHandler handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->playerProfileDataEditedDelegate.Connect(
                                      [handler = std::move(handler)](ClanMember& m) { handler(m); });
                                }));
  // A separate event from the edit one above: a handler that has to follow both kinds of change
  // connects to both.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::connectOwnProfileServerValuesChanged,
                                [](ProfileAccountHooks::RecordHandler handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->playerProfileDataServerValuesChangedDelegate.Connect(
                                      [handler = std::move(handler)](ClanMember& m) { handler(m); });
                                }));
  // A linear search for an exact match of the code. Without an account nobody counts as reported.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::isReportedPlayer, [](const std::string& code) {
    AccountModel* account = instance();
    return account && std::find(account->reportedPlayers.begin(), account->reportedPlayers.end(),
                                code) != account->reportedPlayers.end();
  }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::addReportedPlayer, [](const std::string& code) {
    if (AccountModel* account = instance()) account->reportedPlayers.push_back(code);
  }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::supportCode, [] {
    AccountModel* account = instance();
    return account ? account->supportCode() : std::string();
  }));
  // The four rank slots work on the record they are given, which may be another player's, and use
  // static functions, so they answer even when there is no account.
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::tournamentRankKey,
                                [](const ClanMember& m) { return GetTournamentRankKey(&m); }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::tournamentRankString,
                                [](const ClanMember& m) { return GetTournamentRankString(&m); }));
  hookFills_.push_back(FillSlot(&ProfileAccountHooks::challengeTournamentRankKey,
                                [](const ClanMember& m) { return GetChallengeTournamentRankKey(&m); }));
  hookFills_.push_back(
      FillSlot(&ProfileAccountHooks::challengeTournamentRankString,
               [](const ClanMember& m) { return GetChallengeTournamentRankString(&m); }));
  // An empty optional stands for an unfilled record. A number couldn't do that job, since -1 is
  // itself a meaningful rank that GetTournamentRankString shows as the crown.
  hookFills_.push_back(
      FillSlot(&ProfileAccountHooks::highestTournamentRank, []() -> std::optional<int> {
        AccountModel* account = instance();
        // An empty playerID is the sign that the record has not been filled. The record is read as
        // it stands here, without the refresh that ownProfileRecord does.
        if (!account || account->playerProfileData.playerID.empty()) return std::nullopt;
        return account->playerProfileData.highestTournamentRank;
      }));
  hookFills_.push_back(FillSlot(&ArtifactHooks::playerGroup, group));
  // The event is raised for a sync whose reply was applied; a failed sync, or one that ends in a
  // download of the progress, does not raise it.
  hookFills_.push_back(FillSlot(&ArtifactHooks::connectAccountSynced,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->accountSyncedDelegate.Connect(std::move(handler));
                                }));
  // The offline walk's highest stage is the profile record's once the account holds one.
  hookFills_.push_back(FillSlot(&PrestigeHooks::profileStageCount, []() -> std::optional<int> {
    AccountModel* account = instance();
    // A count of zero or below is treated like a missing record, so a caller that gets a value can
    // rely on it being at least 1.
    if (!account || account->playerProfileData.playerID.empty() ||
        account->playerProfileData.stageCount <= 0) {
      return std::nullopt;
    }
    return static_cast<int>(account->playerProfileData.stageCount);
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::markProfileCacheInvalid, [] {
    if (AccountModel* account = instance()) account->playerProfileDataCacheInvalid = true;
  }));
  // A prestige's reply carries the challenge participation count.
  prestigeReply_ = PrestigeModel::PrestigeReplyDelegate().Connect([](const platform::Json& body) {
    // A reply without the count leaves the stored one as it is, except in challenge mode, where
    // the parser puts a fixed count in its place.
    if (AccountModel* account = instance()) account->ParseCTParticipationCountFromDict(body);
  });
  hookFills_.push_back(FillSlot(&SkillHooks::markProfileCacheInvalid, [] {
    if (AccountModel* account = instance()) account->playerProfileDataCacheInvalid = true;
  }));
  // Forced for the same reason as the prestige slot: an unforced sync soon after the last one
  // would send nothing.
  hookFills_.push_back(FillSlot(&SkillHooks::requestPlayerResync, [] {
    if (AccountModel* account = instance()) account->SyncPlayer(true, {});
  }));
  // The tournaments: a download of the server's progress after a report it could not trust,
  // the profile gone stale with a join or a collect, and the profile's tournament count.
  hookFills_.push_back(FillSlot(&TournamentHooks::downloadProgress, [](float delaySecs) {
    if (AccountModel* account = instance()) account->DownloadProgress(delaySecs);
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::markProfileCacheInvalid, [] {
    if (AccountModel* account = instance()) account->playerProfileDataCacheInvalid = true;
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::ownProfileRecord, []() -> std::optional<ClanMember> {
    AccountModel* account = instance();
    if (!account) return std::nullopt;
    account->UpdateLocalPlayerProfileData();
    return account->playerProfileData;
  }));
  // Gives -1 while there is no account or no filled record, which keeps that apart from a player
  // whose count really is 0.
  hookFills_.push_back(FillSlot(&TournamentHooks::profileTournamentCount, [] {
    AccountModel* account = instance();
    if (!account || account->playerProfileData.playerID.empty()) return -1;
    return account->playerProfileData.totalTournamentsCount;
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::connectAccountSynced,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->accountSyncedDelegate.Connect(std::move(handler));
                                }));
  hookFills_.push_back(FillSlot(&TournamentHooks::isPlayerRegistered, [] {
    AccountModel* account = instance();
    return account && account->IsPlayerRegistered();
  }));
  // A static call on the controller, so this slot works with or without an account.
  hookFills_.push_back(FillSlot(&TournamentHooks::restartGame, [](bool forceSave, bool shouldSave) {
    GameController::RestartGame(forceSave, shouldSave);
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::syncPlayerExplicit, [] {
    if (AccountModel* account = instance()) account->SyncPlayerExplicit();
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::incrementCTParticipationCount, [] {
    if (AccountModel* account = instance()) account->IncrementCTParticipationCount();
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::ctParticipationCount, [] {
    AccountModel* account = instance();
    return account ? account->CurrentCTParticipationCount() : 0;
  }));
  // Tells the listener only that the count changed; the new value is read back through
  // ctParticipationCount.
  hookFills_.push_back(FillSlot(&TournamentHooks::connectCTParticipationChanged,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->ctParticipationCountRefreshDelegate.Connect(
                                      std::move(handler));
                                }));
  // Third use of the shared lambda, so the documents follow the same test group as the panels and
  // artifacts.
  hookFills_.push_back(FillSlot(&InfoDocsHooks::playerGroup, group));
  // The shopkeeper's greeting moves on with the account.
  hookFills_.push_back(FillSlot(&ShopHooks::greetingPlace, [] {
    AccountModel* account = instance();
    // Without an account the place is the first greeting with the latest possible viewing time.
    // Both branches name the type because a conditional expression needs a common one.
    return account ? ShopGreetingPlace{account->shopDialogueCurrentIndex, account->lastViewedDialogue}
                   : ShopGreetingPlace{0, DateTime::MaxValue};
  }));
  // Index and time are stored together, so a place read back later is one that was really set.
  hookFills_.push_back(FillSlot(&ShopHooks::setGreetingPlace, [](const ShopGreetingPlace& place) {
    if (AccountModel* account = instance()) {
      account->shopDialogueCurrentIndex = place.index;
      account->lastViewedDialogue = place.lastViewed;
    }
  }));
  // The account's own records keep their place among the player's entries.
  hookFills_.push_back(
      FillSlot(&PlayerSaveSections::writeAccountRecords, [](platform::Json& dict, bool toServer) {
        AccountModel* account = instance();
        if (!account) return;
        // Only the player's own save file gets these three records. The copy for the server
        // carries lastViewedDialogue alone, and the reader below expects exactly that split.
        if (!toServer) {
          dict["reportedPlayers"] = account->reportedPlayers;
          dict["holidayBundleEmail"] = account->holidayBundleEmail;
          dict["shopDialogueCurrentIndex"] = account->shopDialogueCurrentIndex;
        }
        // Written for both targets, outside the branch.
        dict["lastViewedDialogue"] = platform::Json(account->lastViewedDialogue);
      }));
  // The mirror of the writer. Absent keys are handled one by one, since some keep the current
  // value and others start afresh.
  hookFills_.push_back(FillSlot(
      &PlayerSaveSections::readAccountRecords,
      [](const platform::Json& dict, const platform::Json* otherFile, bool fromServer) {
        AccountModel* account = instance();
        if (!account) return;
        using ZVTool::GetValueOrDefault;
        if (fromServer) {
          account->lastViewedDialogue =
              GetValueOrDefault<DateTime>("lastViewedDialogue", dict, account->lastViewedDialogue);
          // Leaves before the local-only records. Going on would set the greeting index to 0,
          // because a server dictionary doesn't carry it.
          return;
        }
        std::vector<std::string>& reported = account->reportedPlayers;
        // The variable refers to the account's own list, so this replaces the list in place. The
        // current list is the fallback, so a file without the key changes nothing.
        reported = GetValueOrDefault<std::vector<std::string>>("reportedPlayers", dict, reported);
        // Players reported in either file stay reported in both.
        if (otherFile && dict.is_object() && dict.contains("reportedPlayers")) {
          // Runs only when this file holds a list of its own. With A and B in this file and B and
          // C in the other, B is found and skipped and C is appended, giving A, B, C.
          for (const std::string& id :
               ZVTool::GetValueOrEmpty<std::vector<std::string>>("reportedPlayers", *otherFile)) {
            if (std::find(reported.begin(), reported.end(), id) == reported.end()) {
              reported.push_back(id);
            }
          }
        }
        account->holidayBundleEmail =
            GetValueOrDefault<std::string>("holidayBundleEmail", dict, account->holidayBundleEmail);
        // A file without the index starts the greetings again at 0, whatever the account held
        // before.
        account->shopDialogueCurrentIndex =
            GetValueOrDefault<int>("shopDialogueCurrentIndex", dict, 0);
        // The fallback here is the present time, not the current value as in the server branch, so
        // a file without the key counts as viewed just now.
        account->lastViewedDialogue =
            GetValueOrDefault<DateTime>("lastViewedDialogue", dict, ZVTime::currentTimeUTC());
      }));
}
