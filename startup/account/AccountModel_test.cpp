/*
 * Drives the account model against a fake transport: a test calls the model, looks at the requests
 * that wait, answers one by its path with a status and a body, and then checks fields, events and
 * callbacks. Nothing is answered unless the test does it, and delayed work runs only as the test
 * steps the engine. The fixture builds a new panel model and account for each test, and a derived
 * fixture adds the platform services that the imports need. Panels, game facts and the challenge
 * model's statics live outside the account, so tests with several cases clear them between cases.
 */
#include "startup/account/AccountModel.h"

#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVToolCallbacks.h"
#include "platform/core/GameObject.h"
#include "platform/services/FakeFacebookSignIn.h"
#include "platform/services/FakeGooglePlayGames.h"
#include "profile/ProfileAccountHooks.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/signin/FacebookController.h"
#include "ui/PanelScript.h"
#include "tournaments/ChallengeTournamentModel.h"

using platform::GameObject;
using platform::Json;

namespace {

// A complete registration answer with an id long enough to count as registered. The raw strings
// are joined by the compiler into one JSON object.
constexpr const char* kRegisterReply =
    R"({"player_id":"player-one-1","auth_token":"tok-1","player_code":"CODE1",)"
    R"("player_group":"","country_code":"DE"})";

class AccountModelTest : public startup_test::StartupTest {
 protected:
  // The base set-up comes first because it provides the engine and the transport that the rest
  // relies on. The account is left unregistered, so a test that syncs without MakeRegistered gets
  // a registration.
  void SetUp() override {
    StartupTest::SetUp();
    panels = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
    ServerSave::Init();
  }

  // Puts an identity straight into the model and sends no registration. InitServerAPI comes last,
  // after the id and token it is to work with are in place.
  void MakeRegistered(const std::string& id = "player-one-1") {
    account->playerID = id;
    account->authToken = "tok-1";
    account->InitServerAPI();
  }

  // Counts the panels that are still open in earnest: handles whose panel is gone and panels
  // already on their way out are left in the list but not counted.
  int OpenPanels() const {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      // The bool adds 0 or 1; the null test has to stay first, as the other two read the panel.
      n += panel != nullptr && !panel->IsDestroyPending() && !panel->markForDestroy;
    }
    return n;
  }

  PanelModel* panels = nullptr;
  AccountModel* account = nullptr;
};

// Two callers with a callback and one without all arrive while the first request is out, which has
// to stay the only one.
TEST_F(AccountModelTest, CallsDuringARegistrationShareItsReplyAndSendNothing) {
  std::vector<bool> results;
  account->SyncPlayer(true, [&](bool ok) { results.push_back(ok); });
  account->SyncPlayer(true, [&](bool ok) { results.push_back(ok); });
  account->SyncPlayer(false, nullptr);
  EXPECT_EQ(transport->sent, 1);
  EXPECT_EQ(transport->Count("/player/register"), 1);

  ASSERT_TRUE(transport->Answer("/player/register", 200, kRegisterReply));
  // One entry for each call that gave a callback, in the order of the calls; the null callback has
  // to be passed over.
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(account->playerID, "player-one-1");
  EXPECT_EQ(account->supportCode(), "CODE1");
  EXPECT_EQ(AccountModel::GetPlayerIdPlayerPref(), "player-one-1");
  // The new player syncs at once (its equipped spells come with the sync); a further call joins.
  EXPECT_TRUE(account->IsRequestInFlight());
  EXPECT_EQ(transport->Count("/player/sync"), 1);
  account->SyncPlayer(true, nullptr);
  // Still one, so the call above joined the sync that the registration started itself.
  EXPECT_EQ(transport->Count("/player/sync"), 1);
}

// Guards the order inside the reply handling: the model has to be ready for a new request before
// it raises the event, and the old reply must not use up callbacks added by a listener.
TEST_F(AccountModelTest, ASyncStartedByAReplyListenerIsSentAndWaitsForItsOwnReply) {
  MakeRegistered();
  std::vector<bool> first, second;
  bool again = true;
  auto connection = account->accountSyncedDelegate.Connect([&] {
    // exchange returns the old value, so the listener starts one more sync the first time and does
    // nothing after that.
    if (!std::exchange(again, false)) return;
    account->SyncPlayer(true, [&](bool ok) { second.push_back(ok); });
  });
  account->SyncPlayer(true, [&](bool ok) { first.push_back(ok); });
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":0})"));
  EXPECT_EQ(first, std::vector<bool>{true});
  // The second callback was added while the first reply was being handled, and must wait for its
  // own.
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(account->IsRequestInFlight());

  // Still one sync on its way: a further call joins it.
  account->SyncPlayer(true, nullptr);
  // Count sees only requests not yet answered. The first sync was answered above, so this 1 is the
  // listener's.
  EXPECT_EQ(transport->Count("/player/sync"), 1);
  ASSERT_TRUE(transport->Answer("/player/sync", 500, ""));
  EXPECT_EQ(second, std::vector<bool>{false});
  // The failed second reply must not call the first callback again.
  EXPECT_EQ(first.size(), 1u);
  EXPECT_FALSE(account->IsRequestInFlight());
}

TEST_F(AccountModelTest, ASyncReplyForAnOlderIdentityIsDropped) {
  MakeRegistered();
  int synced = 0;
  auto connection = account->accountSyncedDelegate.Connect([&] { ++synced; });
  // Starts as true, so the false checked below can only have come from the callback.
  bool result = true;
  account->SyncPlayer(true, [&](bool ok) { result = ok; });
  // An import replaces the identity while the sync is on its way.
  account->LoadFromServer(Json{{"player_id", "player-two-2"}, {"auth_token", "tok-2"}});

  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":0})"));
  EXPECT_EQ(synced, 0);
  // The caller is told of failure although the status was 200, because the reply belongs to the
  // player who was replaced.
  EXPECT_FALSE(result);
  // A dropped reply must not count as a sync of the new player, so the time stays unset.
  EXPECT_EQ(account->lastSyncTime, DateTime::MinValue);
  EXPECT_EQ(account->playerID, "player-two-2");
  EXPECT_FALSE(account->IsRequestInFlight());
}

// The transport still holds the request when the model goes, so the reply arrives with no one to
// take it. The registration case would otherwise store a player id.
TEST_F(AccountModelTest, ARegisterOrSyncReplyAfterTheModelIsDestroyedReachesNothing) {
  struct Case {
    const char* name;
    bool registered;
    const char* path;
    const char* body;
  };
  for (Case c : {Case{"register", false, "/player/register", kRegisterReply},
                 Case{"sync", true, "/player/sync", R"({"prestige_count":0})"}}) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the empty id expected at the end can't be spoiled by an earlier
    // write.
    platform::Preferences::DeleteAll();
    AccountModel* model = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
    if (c.registered) {
      model->playerID = "player-one-1";
      model->authToken = "tok-1";
      model->InitServerAPI();
    }
    int heard = 0;
    model->SyncPlayer(true, [&](bool) { ++heard; });
    // Destroyed at once, not at the end of the frame, so the model is gone before the answer
    // comes.
    GameObject::DestroyImmediate(model->gameObject());
    ASSERT_TRUE(transport->Answer(c.path, 200, c.body));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(AccountModel::GetPlayerIdPlayerPref(), "");
  }
}

// Two separate questions: an id of three characters is too short to count as registered, but it is
// still an identity, and registering again would replace it.
TEST_F(AccountModelTest, ShortIdIsNotRegisteredButSyncsInsteadOfRegistering) {
  MakeRegistered("abc");
  EXPECT_FALSE(account->IsPlayerRegistered());
  account->SyncPlayer(true, nullptr);
  EXPECT_EQ(transport->Count("/player/sync"), 1);
  EXPECT_EQ(transport->Count("/player/register"), 0);
}

TEST_F(AccountModelTest, UnforcedSyncSoonAfterTheLastSendsNothingAndNeverCallsBack) {
  MakeRegistered();
  account->SyncPlayer(true, nullptr);
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":0})"));
  bool called = false;
  // The callback stays silent here, neither true nor false. A caller that has to hear back must
  // force the sync.
  account->SyncPlayer(false, [&](bool) { called = true; });
  EXPECT_EQ(transport->sent, 1);
  EXPECT_FALSE(called);
  EXPECT_TRUE(account->IsSyncedToServer());
}

TEST_F(AccountModelTest, FirstSyncedCheckOfARunStartsASync) {
  MakeRegistered();
  // The question has a side effect: before the first sync of a run it answers false and starts
  // one.
  EXPECT_FALSE(account->IsSyncedToServer());
  EXPECT_EQ(transport->Count("/player/sync"), 1);
}

TEST_F(AccountModelTest, PrestigeCountMismatchIsNotApplied) {
  MakeRegistered();
  int synced = 0;
  auto connection = account->accountSyncedDelegate.Connect([&] { ++synced; });
  account->SyncPlayer(true, nullptr);
  // The local count is 0 and the server says 4, so the reply describes another state of the game
  // and its values are left alone.
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":4})"));
  EXPECT_EQ(synced, 0);
  // The time is set all the same: the server did answer, even if nothing was applied.
  EXPECT_NE(account->lastSyncTime, DateTime::MinValue);
}

TEST_F(AccountModelTest, RegisterFailureAlertsOnlyWithoutASupportCode) {
  account->SyncPlayer(true, nullptr);
  ASSERT_TRUE(transport->Answer("/player/register", 500, ""));
  EXPECT_EQ(OpenPanels(), 1);

  // Empties the list so that the second count shows only what the second failure opened.
  PanelModel::allPanels().clear();
  // With a code known the player has had an account before, and the failure passes without an
  // alert.
  account->supportCode("KNOWN");
  account->SyncPlayer(true, nullptr);
  ASSERT_TRUE(transport->Answer("/player/register", 500, ""));
  EXPECT_EQ(OpenPanels(), 0);
}

// The linked ids before the refusal and the dialog title they lead to.
struct ReloginCase {
  const char* name;
  std::string googleId, facebookId;
  std::string title;
};

// When both ids are linked Google wins: g-1 together with fb-1 gives the import title, fb-1 alone
// the login title.
TEST_F(AccountModelTest, RefusedTokenOpensExactlyOneReloginDialog) {
  const std::vector<ReloginCase> cases = {
      {"google first", "g-1", "fb-1", "ACCOUNT_IMPORT"},
      {"facebook", "", "fb-1", "ACCOUNT_LOGIN"},
      {"neither", "", "", "ACCOUNT_LOGIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelModel::allPanels().clear();
    MakeRegistered();
    account->googleGamesId = c.googleId;
    account->facebookID = c.facebookId;
    // Two refusals in a row: the second finds the dialog open and must not add another.
    for (int i = 0; i < 2; ++i) {
      account->SyncPlayer(true, nullptr);
      ASSERT_TRUE(transport->Answer("/player/sync", 401, ""));
    }
    EXPECT_EQ(OpenPanels(), 1);
    ASSERT_NE(account->reloginPanel(), nullptr);
    EXPECT_EQ(account->reloginPanel()->titleString, c.title);
    // The dialog is closed and the engine stepped, so the next case isn't held back by a dialog
    // that is still there.
    account->reloginPanel()->DestroyPanel(true);
    engine.Step();
  }
}

TEST_F(AccountModelTest, NoReloginDialogInChallengeMode) {
  GameFacts::Get().isInChallengeMode = [] { return true; };
  MakeRegistered();
  account->SyncPlayer(true, nullptr);
  ASSERT_TRUE(transport->Answer("/player/sync", 401, ""));
  EXPECT_EQ(OpenPanels(), 0);
}

// The join has already given the run its player, so the sync takes that reply in place of a
// registration.
TEST_F(AccountModelTest, ANewChallengeRunRegistersItsPlayerFromTheJoinReply) {
  GameFacts::Get().isInChallengeMode = [] { return true; };
  ChallengeTournamentModel::registerResponse =
      Json{{"player_id", "CT0001"}, {"auth_token", "ct-token"}, {"start_stage", 40}};
  bool synced = false;
  account->SyncPlayer(true, [&](bool ok) { synced = ok; });
  // No answer was given through the transport, so the callback came from within SyncPlayer itself.
  EXPECT_TRUE(synced);
  EXPECT_EQ(account->playerID, "CT0001") << "the run's own player, from the join";
  EXPECT_EQ(transport->Count("/player/register"), 0) << "no other player is registered";
  // The stored reply is used up, so a later sync can't apply it a second time.
  EXPECT_FALSE(ChallengeTournamentModel::HasRegisterResponse());
  EXPECT_EQ(ChallengeTournamentModel::StartingStage, 40);
  // These are statics that outlive the fixture, so they are set back by hand.
  ChallengeTournamentModel::IsChallengeJoin = false;
  ChallengeTournamentModel::StartingStage = 0;
  GameFacts::Get().isInChallengeMode = [] { return false; };
}

TEST_F(AccountModelTest, AChallengeRunOutOfStepDownloadsItsRunNotTheMainProgress) {
  ChallengeTournamentModel::IsInChallengeMode = true;
  auto* challenge =
      GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
  MakeRegistered();
  account->SyncPlayer(true, nullptr);
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"force_reset":true})"));
  // The two delays add up, and the extra half second makes sure that both have passed.
  engine.RunFor(ServerVarsModel::accountResyncDelaySecs +
                ServerVarsModel::challengeTournamentResyncDelaySecs + 0.5);
  EXPECT_EQ(transport->Count("/player/download_progress"), 0);
  // The run is fetched by joining again; a download of the main progress would put the wrong game
  // into the run.
  EXPECT_EQ(transport->Count("/challenge_tournament/join"), 1);
  GameObject::DestroyImmediate(challenge->gameObject());
  ChallengeTournamentModel::IsInChallengeMode = false;
}

// The e-mail pair before the call and the pair and status expected after it.
struct VerificationCase {
  const char* name;
  Json server;
  std::string email, verifying;
  AccountStatus status;
  std::string emailAfter, verifyingAfter;
};

// A linked id settles the status as Created. Otherwise an address decides: one already waiting
// stays and the confirmed one is cleared, as with a@b and w@b, and a lone a@b moves over to wait
// for verification.
TEST_F(AccountModelTest, VerificationFollowsTheServerIds) {
  const std::vector<VerificationCase> cases = {
      {"linked id", Json{{"facebook_id", "f"}}, "", "", AccountStatus::Created, "", ""},
      {"waiting e-mail", Json::object(), "a@b", "w@b", AccountStatus::Verifying, "", "w@b"},
      {"nothing", Json::object(), "", "", AccountStatus::None, "", ""},
      {"local e-mail moves", Json::object(), "a@b", "", AccountStatus::Verifying, "", "a@b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    account->email = c.email;
    account->verifyingEmail = c.verifying;
    // Reset in each case, so a status left by the case before can't pass for a result.
    account->accountStatus = AccountStatus::None;
    account->UpdateAcountVerificationFromServer(c.server);
    EXPECT_EQ(account->accountStatus, c.status);
    EXPECT_EQ(account->email, c.emailAfter);
    EXPECT_EQ(account->verifyingEmail, c.verifyingAfter);
  }
}

TEST_F(AccountModelTest, SaveRoundTripAndDamagedValuesFallBack) {
  MakeRegistered();
  account->supportCode("CODE9");
  account->accountStatus = AccountStatus::Created;
  account->playerProfileData.stageCount = 42;
  SaveDict<ISavableGlobal> saved;
  account->SaveToSaveDict(saved);
  // The status is saved as its name, not as a number.
  EXPECT_EQ(saved.AsJson()["accountStatus"], "Created");

  // Cleared so that the id found after loading must have come from the save.
  account->playerID.clear();
  account->LoadFromSaveDict(saved);
  EXPECT_EQ(account->playerID, "player-one-1");
  EXPECT_EQ(account->supportCode(), "CODE9");
  EXPECT_EQ(account->accountStatus, AccountStatus::Created);
  EXPECT_EQ(account->playerProfileData.stageCount, 42);

  // A list where text belongs, a status name that doesn't exist, and text where a record belongs.
  // Each falls back to its empty value, not to the good one loaded just before.
  SaveDict<ISavableGlobal> damaged(
      Json{{"playerID", Json::array({1})}, {"accountStatus", "Bogus"}, {"playerProfileData", "x"}});
  account->LoadFromSaveDict(damaged);
  EXPECT_EQ(account->playerID, "");
  EXPECT_EQ(account->accountStatus, AccountStatus::None);
  EXPECT_EQ(account->playerProfileData.stageCount, 0);
}

TEST_F(AccountModelTest, RenameSendsTheTrimmedNameOnlyWhenItChanges) {
  struct Case {
    const char* typed;
    const char* sent;  // nullptr: nothing is sent and the rename reports true
  };
  // The first two are blank after trimming, and the third trims to the name the player already
  // has.
  const std::vector<Case> cases = {
      {"  ", nullptr}, {"", nullptr}, {" Hero\t", nullptr}, {"  New Name \t", "New Name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    account->displayName = "Hero";
    transport->pending.clear();
    transport->sent = 0;
    // Holds -1 until the callback runs, so a missing reply can be told from false, which is 0.
    int reported = -1;
    account->ChangeDisplayName(c.typed, [&](bool ok) { reported = ok; });
    if (!c.sent) {
      // Nothing to change counts as success and is reported at once, without a request.
      EXPECT_EQ(reported, 1);
      EXPECT_EQ(transport->sent, 0);
      continue;
    }
    ASSERT_EQ(transport->Count("/player/change_name"), 1);
    Json body = Json::parse(transport->pending.front().request.body.value_or("{}"));
    EXPECT_EQ(body.value("display_name", ""), c.sent);
    ASSERT_TRUE(transport->Answer("/player/change_name", 200, "{}"));
    EXPECT_EQ(reported, 1);
    // The model takes over the trimmed name, the same text that was sent.
    EXPECT_EQ(account->displayName, c.sent);
  }
}

// Goes through the hook slots only, so it also shows that building the account was enough to fill
// them.
TEST_F(AccountModelTest, TheProfileScreensReadAndRenameThroughTheAccount) {
  ProfileAccountHooks& hooks = ProfileAccountHooks::Get();
  account->displayName = "Hero";
  EXPECT_EQ(hooks.displayName(), "Hero");
  int reported = -1;
  hooks.changeDisplayName(" New Name ", [&](bool ok) { reported = ok; });
  ASSERT_EQ(transport->Count("/player/change_name"), 1);
  ASSERT_TRUE(transport->Answer("/player/change_name", 200, "{}"));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(hooks.displayName(), "New Name");
  int edited = 0;
  auto connection =
      account->playerProfileDataEditedDelegate.Connect([&](ClanMember&) { ++edited; });
  // Works on the profile record, whose name is stored apart from displayName, and raises the edit
  // event once.
  hooks.editPlayerName("New Name");
  EXPECT_EQ(account->playerProfileData.playerName, "New Name");
  EXPECT_EQ(edited, 1);
}

// Each case starts from 3, so a result of 3 means that the dictionary was passed over.
TEST_F(AccountModelTest, ParticipationCountFromAServerDictionary) {
  struct Case {
    const char* name;
    Json dict;
    bool challenge;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a count", Json{{"challenge_tournaments_participation", 7}}, false, 7},
      {"a count as text", Json{{"challenge_tournaments_participation", "8"}}, false, 8},
      {"missing keeps the count", Json::object(), false, 3},
      {"unreadable keeps the count", Json{{"challenge_tournaments_participation", "x"}}, false, 3},
      {"missing in challenge mode", Json::object(), true, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Captures the loop variable by reference, so it must not be called once the loop is over; the
    // replacement below the loop sees to that.
    GameFacts::Get().isInChallengeMode = [&] { return c.challenge; };
    account->SetCTParticipationCount(3);
    account->ParseCTParticipationCountFromDict(c.dict);
    EXPECT_EQ(account->CurrentCTParticipationCount(), c.expected);
  }
  GameFacts::Get().isInChallengeMode = [] { return false; };
  account->IncrementCTParticipationCount();
  // Builds on the last case, which left 1000 behind. Moving that case up the table would change
  // this number.
  EXPECT_EQ(account->CurrentCTParticipationCount(), 1001);
}

// The rank functions are static, so a plain TEST without engine or account is enough.
TEST(AccountRankTexts, TournamentAndChallengeRanks) {
  const std::string na = LocalizationModel::GetLocalizedString("NOT_APPLICABLE");
  struct Case {
    const char* name;
    int undisputed, rank, tournaments;
    std::string key, text;
  };
  // More than one undisputed win is shown as the number of wins: 3 gives "3". A single win doesn't
  // count here, so 1 win with rank 4 gives "#4". With no rank the number of tournaments decides:
  // one gives the not-applicable text, two give the crown.
  const std::vector<Case> tournament = {
      {"undisputed wins", 3, 5, 9, "UNDISPUTED_WINS", "3"},
      {"rank -1 is the crown", 0, -1, 1, "HIGHEST_TOURNAMENT_RANK", "#1<sprite name=crown>"},
      {"a rank", 1, 4, 1, "HIGHEST_TOURNAMENT_RANK", "#4"},
      {"no rank after one tournament", 0, 0, 1, "HIGHEST_TOURNAMENT_RANK", na},
      {"no rank after two tournaments", 0, 0, 2, "HIGHEST_TOURNAMENT_RANK",
       "#1<sprite name=crown>"},
  };
  for (const auto& c : tournament) {
    SCOPED_TRACE(c.name);
    ClanMember m;
    m.undisputedCount = c.undisputed;
    m.highestTournamentRank = c.rank;
    m.totalTournamentsCount = c.tournaments;
    EXPECT_EQ(AccountModel::GetTournamentRankKey(&m), c.key);
    EXPECT_EQ(AccountModel::GetTournamentRankString(&m), c.text);
  }
  struct ChallengeCase {
    const char* name;
    int undisputed, rank, participation;
    std::string text;
  };
  // The challenge rules differ. A negative rank is not applicable here and not a crown, never
  // having taken part outweighs a win, and a single undisputed win gives the crown even though the
  // stored rank is 3.
  const std::vector<ChallengeCase> challenge = {
      {"undisputed wins", 2, 3, 4, "2"}, {"negative rank", 0, -1, 4, na},
      {"never took part", 1, 3, 0, na},  {"one undisputed win", 1, 3, 4, "#1<sprite name=crown>"},
      {"a rank", 0, 7, 4, "#7"},
  };
  for (const auto& c : challenge) {
    SCOPED_TRACE(c.name);
    ClanMember m;
    m.challengeTournamentUndisputedCount = c.undisputed;
    m.challengeTournamentHighestTournamentRank = c.rank;
    m.challengeTournamentParticipation = c.participation;
    EXPECT_EQ(AccountModel::GetChallengeTournamentRankString(&m), c.text);
  }
  // A null record gives empty text, while the key below still falls back to the ordinary one.
  EXPECT_EQ(AccountModel::GetTournamentRankString(nullptr), "");
  EXPECT_EQ(AccountModel::GetChallengeTournamentRankString(nullptr), "");
  EXPECT_EQ(AccountModel::GetTournamentRankKey(nullptr), "HIGHEST_TOURNAMENT_RANK");
}

TEST_F(AccountModelTest, ParticipationCountIsNeverNegative) {
  int raised = 0;
  auto connection = account->ctParticipationCountRefreshDelegate.Connect([&] { ++raised; });
  // Clamped to 0 and not refused, so the event is raised as for any other set.
  account->SetCTParticipationCount(-4);
  EXPECT_EQ(account->playerProfileData.challengeTournamentParticipation, 0);
  EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

TEST_F(AccountModelTest, RepeatingTimerSyncsTenSecondsBeforeTheResyncInterval) {
  MakeRegistered();
  // Gives the model its first frame, so the timer is running before the time is measured.
  engine.Step();
  engine.RunFor(AccountModel::SyncIntervalSeconds() - 2, 1.0);
  EXPECT_EQ(transport->Count("/player/sync"), 0);
  // 2 seconds short plus these 3 is 1 second past the interval, enough for one sync and far from a
  // second.
  engine.RunFor(3, 1.0);
  EXPECT_EQ(transport->Count("/player/sync"), 1);
}

}  // namespace

namespace {

// Ties the platform services to the engine, so that sign-in answers arrive as the test steps it.
// The connection is a member, so it lasts as long as the test.
class AccountImportTest : public AccountModelTest {
 protected:
  void SetUp() override {
    AccountModelTest::SetUp();
    services = platform::Services::AttachTo(engine.engine());
  }
  // The panel opened last, or null when none is open, so tests check it before use.
  PanelScript* Front() {
    auto& open = PanelModel::allPanels();
    return open.empty() ? nullptr : open.back().Get();
  }
  platform::Connection services;
};

TEST_F(AccountImportTest, DecliningTheGoogleImportSettlesTheQuestionAndImportsNothing) {
  account->ImportAccountGoogle();
  ASSERT_NE(Front(), nullptr);
  EXPECT_EQ(Front()->titleString, "ACCOUNT_IMPORT");
  Front()->NoButtonHandler();
  engine.Step(2);
  // Declining counts as an answer, so the question is marked as settled.
  EXPECT_TRUE(account->googleGamesLoginComplete);
  EXPECT_EQ(transport->sent, 0);
}

TEST_F(AccountImportTest, AcceptedGoogleImportStoresTheProgressBeforeRestarting) {
  platform::Services::Install(std::make_unique<platform::FakeGooglePlayGames>());
  // Signed in beforehand, so the import has a player to get a token for.
  platform::Services::GooglePlayGames().SignInSilently([](const platform::SignInResult&) {});
  engine.Step(2);
  account->ImportAccountGoogle();
  ASSERT_NE(Front(), nullptr);
  Front()->YesButtonHandler();
  engine.Step(3);
  ASSERT_EQ(transport->Count("/account/import"), 1);
  EXPECT_NE(transport->pending.front().request.body.value_or("").find("google_games_token"),
            std::string::npos);
  // The block stays until the import answers.
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 1u);
  ASSERT_TRUE(transport->Answer("/account/import", 200,
                                R"({"player_id":"imported-1","auth_token":"t","email":"a@b"})"));
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_EQ(account->accountStatus, AccountStatus::Created);
  // The imported progress is on disk as well as in memory, so it doesn't depend on the running
  // game alone.
  EXPECT_TRUE(platform::FileSystem::FileExists(GameController::kPendingImportPath));
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  EXPECT_EQ((*GameController::importSaveDict)["player_id"], "imported-1");
}

// The import asks the Facebook login for a token, which logs the player in when there is none.
TEST_F(AccountImportTest, FacebookImportLogsInForATokenAndAlertsWhenNoneCanBeHad) {
  struct Case {
    const char* name;
    bool controller;
    bool loginSucceeds;
    bool previewSent;
  };
  const Case cases[] = {
      {"logs in first", true, true, true},
      {"login refused", true, false, false},
      {"no Facebook login in the scene", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelModel::allPanels().clear();
    transport->pending.clear();
    transport->sent = 0;
    auto fake = std::make_unique<platform::FakeFacebookSignIn>();
    // The raw pointer is taken before the fake is moved into the services, which own it from then
    // on.
    platform::FakeFacebookSignIn* facebook = fake.get();
    facebook->loginResult.success = c.loginSucceeds;
    platform::Services::Install(std::move(fake));
    GameObject* holder = nullptr;
    if (c.controller) {
      holder = GameObject::Create("FacebookController");
      holder->AddComponent<FacebookController>();
    }
    bool failed = false, succeeded = false;
    account->ImportProgressUsingFacebook([&] { succeeded = true; }, [&] { failed = true; });
    engine.Step(4);
    // Without the controller the login is not even tried.
    EXPECT_EQ(facebook->loginRequests(), c.controller ? 1 : 0);
    ASSERT_EQ(transport->Count("/account/import_stats"), c.previewSent ? 1 : 0);
    if (c.previewSent) {
      Json body = Json::parse(transport->pending.front().request.body.value_or(""));
      EXPECT_EQ(body["facebook_token"], "fb-token");
      EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 1u);
      // Some other panel may be open here; only the login alert is ruled out.
      EXPECT_TRUE(Front() == nullptr || Front()->descString != "FB_LOGIN_FAILED");
    } else {
      EXPECT_EQ(transport->sent, 0);
      ASSERT_NE(Front(), nullptr);
      EXPECT_EQ(Front()->descString, "FB_LOGIN_FAILED");
    }
    // Neither action runs before the server answers.
    EXPECT_FALSE(failed);
    EXPECT_FALSE(succeeded);
    // Removed so that the last case really has no login in its scene.
    if (holder) GameObject::DestroyImmediate(holder);
    // The first case leaves its request unanswered and its block up, so the block is cleared by
    // hand.
    ScreenBlocker::Reset();
  }
}

TEST_F(AccountImportTest, FailedImportChangesNothingLocally) {
  MakeRegistered();
  bool failed = false;
  // Builds a refused reply without the transport, so the handler can be tested alone.
  ServerResponse refused = ServerResponse::NotSent("/account/import", "400", "bad", {});
  account->ImportAccountSaveHandler(refused, {}, [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(account->playerID, "player-one-1");
  EXPECT_NE(account->accountStatus, AccountStatus::Created);
  EXPECT_FALSE(GameController::importSaveDict.has_value());
}

}  // namespace

namespace {

// An empty body stands for a failed request and is answered with status 500.
struct SyncReplyCase {
  const char* name;
  std::string body;
  bool applied;
  bool downloads;
};

TEST_F(AccountModelTest, SyncReplyTable) {
  const std::vector<SyncReplyCase> cases = {
      {"plain", R"({"prestige_count":0,"display_name":"Neo"})", true, false},
      {"force reset wins over send save", R"({"force_reset":true,"send_save":true})", false, true},
      {"prestige count differs", R"({"prestige_count":3})", false, true},
      {"failure", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests left from the case before would spoil the counts below.
    transport->pending.clear();
    ZVTool::ClearScheduledCallbacks();
    MakeRegistered();
    account->displayName = "Old";
    int synced = 0;
    auto connection = account->accountSyncedDelegate.Connect([&] { ++synced; });
    account->SyncPlayer(true, nullptr);
    ASSERT_TRUE(transport->Answer("/player/sync", c.body.empty() ? 500 : 200, c.body));
    EXPECT_EQ(synced, c.applied ? 1 : 0);
    EXPECT_EQ(account->displayName, c.applied ? "Neo" : "Old");
    // The download is sent only after the resync delay, so the test runs just past it before
    // counting.
    engine.RunFor(ServerVarsModel::accountResyncDelaySecs + 0.5);
    EXPECT_EQ(transport->Count("/player/download_progress"), c.downloads ? 1 : 0);
    // Holds in every case, also where the reply asks for the save, because the forced reset comes
    // first.
    EXPECT_EQ(transport->Count("/report/upload_save"), 0);
  }
}

}  // namespace
