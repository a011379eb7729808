/*
 * Tests the Google Play Games sign-in, the start-up lookup and the linking of an account. The
 * transport holds each request until the test answers it with a status and a body, so a test runs
 * the login, steps the engine, answers, and then checks requests, panels and the account model.
 * The fixture supplies a desktop games service, a panel model and an account model. The helper's
 * didInitialSignIn flag is static and would leak from one test into the next, so the fixture
 * clears it before and after each.
 */
#include "startup/signin/GooglePlayGamesHelper.h"

#include <gtest/gtest.h>

#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopGooglePlayGames.h"
#include "platform/services/FakeGooglePlayGames.h"
#include "platform/services/IdentityToken.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "testing/IdentityKeyFile.h"
#include "ui/PanelScript.h"

using platform::GameObject;
using platform::Json;
using platform::SignInOutcome;

namespace {

class GooglePlayGamesTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    keyFile.emplace(dir.path());
    GooglePlayGamesHelper::didInitialSignIn = false;
    auto desktop = std::make_unique<platform::DesktopGooglePlayGames>();
    desktop->silentOutcome = platform::SignInOutcome::Grant;  // as if signed in before
    // The plain pointer is taken before ownership moves to Services; it must be replaced whenever
    // a test installs another service and still wants to use games.
    games = desktop.get();
    platform::Services::Install(std::move(desktop));
    services = platform::Services::AttachTo(engine.engine());
    panels = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    NewAccount();
    StartupServices::Get().logAnalyticsEvent = [this](const std::string& name) {
      events.push_back(name);
    };
  }
  // Undoes SetUp in reverse: the key file was made from the base fixture's directory, so it goes
  // before the base is torn down.
  void TearDown() override {
    GooglePlayGamesHelper::didInitialSignIn = false;
    keyFile.reset();
    StartupTest::TearDown();
  }

  std::optional<testing_support::IdentityKeyFile> keyFile;

  // A restart of the game: a new account model in a new scene, the process unchanged.
  void NewAccount() {
    // Destroyed at once, so the old and the new model never exist side by side. On the first call
    // account is null and there is nothing to remove.
    if (account) GameObject::DestroyImmediate(account->gameObject());
    account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->InitServerAPI();
    engine.Step();
  }

  // Runs the start-up lookup until its request is held (or nothing more happens).
  void RunLogin() {
    GooglePlayGamesHelper::Login();
    // The lookup follows two chained answers, the silent sign-in and then the auth code, hence
    // more than one step.
    engine.Step(3);
  }

  Json HeldBody(const std::string& path) const {
    int at = transport->Find(path);
    // No held request gives a null Json, on which value() throws, so a test that expects a request
    // fails here instead of comparing empty texts. A request without a body reads as {}.
    if (at < 0) return Json();
    return Json::parse(transport->pending[at].request.body.value_or("{}"));
  }

  // Lists the open panels as "title/description". Panels already marked for destruction can still
  // be in the list, so they are left out.
  std::vector<std::string> OpenTexts() const {
    std::vector<std::string> texts;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->IsDestroyPending() && !panel->markForDestroy)
        texts.push_back(panel->titleString + "/" + panel->descString);
    }
    return texts;
  }

  platform::DesktopGooglePlayGames* games = nullptr;
  platform::Connection services;
  PanelModel* panels = nullptr;
  AccountModel* account = nullptr;
  std::vector<std::string> events;
};

// Runs the login with each sign-in outcome; only a grant may lead to a request to the game server.
TEST_F(GooglePlayGamesTest, TheLookupSendsAFreshSignedCodeOnlyAfterAGrantedSignIn) {
  struct Case {
    const char* name;
    SignInOutcome outcome;
    bool looksUp;
  };
  for (Case c : {Case{"grant", SignInOutcome::Grant, true},
                 Case{"refusal", SignInOutcome::Refuse, false},
                 Case{"cancel", SignInOutcome::Cancel, false},
                 Case{"error", SignInOutcome::Error, false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one transport, so what the previous case held and counted is cleared first.
    transport->pending.clear();
    transport->sent = 0;
    logs.Clear();
    games->identity().outcome = c.outcome;
    games->silentOutcome = c.outcome;
    RunLogin();
    ASSERT_EQ(transport->Count("/account/import_stats"), c.looksUp ? 1 : 0);
    // Counts requests to any path, so a refused sign-in that sent something other than the lookup
    // would fail too.
    EXPECT_EQ(transport->sent > 0, c.looksUp);
    if (!c.looksUp) {
      EXPECT_TRUE(logs.Contains("Login Unsuccessful"));
      EXPECT_TRUE(logs.Contains("Google Play Games SignIn unsuccessful"));
      EXPECT_TRUE(OpenTexts().empty());
      continue;
    }
    std::string code = HeldBody("/account/import_stats").value("google_games_token", "");
    // The code is a signed token, checked with the fixture's key and the games service's own
    // clock.
    auto claims = platform::IdentityToken::Verify(
        code, keyFile->key(), games->identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "google_games");
    // The code is a credential: it travels in the body and is never logged.
    EXPECT_FALSE(logs.Contains(code));
  }
}

// The helper looks at the link and the declined import only after the sign-in has answered, so
// those cases end signed in. Challenge mode returns before the service is asked, so that case must
// end signed out.
TEST_F(GooglePlayGamesTest, NoLookupWhenLinkedDeclinedOrInChallengeMode) {
  struct Case {
    const char* name;
    std::string googleGamesId;
    bool declined;
    bool challenge;
    bool signsIn;
  };
  for (const Case& c : {Case{"already linked", "gpg-123", false, false, true},
                        Case{"import declined", "", true, false, true},
                        Case{"challenge mode", "", false, true, false}}) {
    SCOPED_TRACE(c.name);
    NewAccount();
    account->googleGamesId = c.googleGamesId;
    account->googleGamesLoginComplete = c.declined;
    GameFacts::Get().isInChallengeMode = [&] { return c.challenge; };
    // Each case gets a new service, because the sign-in of an earlier case would make IsSignedIn
    // true for the challenge mode case.
    auto fresh = std::make_unique<platform::DesktopGooglePlayGames>();
    fresh->silentOutcome = platform::SignInOutcome::Grant;
    games = fresh.get();
    platform::Services::Install(std::move(fresh));
    RunLogin();
    EXPECT_EQ(transport->sent, 0);
    EXPECT_EQ(games->IsSignedIn(), c.signsIn);
  }
}

// Follows each kind of lookup reply to its result: an import offer, a link request, or an error.
// Only the 500 case expects the analytics event.
TEST_F(GooglePlayGamesTest, LookupRepliesOfferTheImportLinkOrAlert) {
  struct Case {
    const char* name;
    int status;
    std::string panel;  // title/description of the panel that opens, or ""
    bool creates;
    bool analytics;
  };
  const std::vector<Case> cases = {
      {"known to the server: the import is offered", 200, "ACCOUNT_IMPORT/CONFIRM_IMPORT_GOOGLE",
       false, false},
      {"no game account: this one is linked", 409, "", true, false},
      {"too many requests", 429, "", false, false},
      {"other error", 500, "ERROR/GOOGLE_LOGIN_FAILED", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the later check proves this case's reply set the flag.
    GooglePlayGamesHelper::didInitialSignIn = false;
    PanelModel::allPanels().clear();
    transport->pending.clear();
    transport->sent = 0;
    events.clear();
    RunLogin();
    std::string lookupCode = HeldBody("/account/import_stats").value("google_games_token", "");
    ASSERT_TRUE(transport->Answer("/account/import_stats", c.status, c.status == 200 ? "{}" : ""));
    // After a 409 the helper must first fetch a new code before it sends the create request, which
    // takes further steps.
    engine.Step(3);
    EXPECT_TRUE(GooglePlayGamesHelper::didInitialSignIn);
    std::vector<std::string> texts = OpenTexts();
    if (c.panel.empty()) {
      // For 429 a panel may open, but its text is not checked here.
      EXPECT_TRUE(texts.empty() || c.status == 429);
    } else {
      EXPECT_EQ(texts, std::vector<std::string>{c.panel});
    }
    EXPECT_EQ(transport->Count("/account/create"), c.creates ? 1 : 0);
    if (c.creates) {
      // The first code is spent; the link asks for a new one.
      std::string linkCode = HeldBody("/account/create").value("google_games_token", "");
      EXPECT_FALSE(linkCode.empty());
      EXPECT_NE(linkCode, lookupCode);
    }
    EXPECT_EQ(!events.empty() && events.back() == "LogAccountErrorGoogleToken", c.analytics);
  }
}

// The flag survives the new account model, so the second 200 is no longer the first reply and
// opens no panel. Answering it successfully also proves that the lookup itself was sent again.
TEST_F(GooglePlayGamesTest, TheImportIsOfferedOncePerProcessAcrossRestarts) {
  RunLogin();
  ASSERT_TRUE(transport->Answer("/account/import_stats", 200, "{}"));
  engine.Step();
  ASSERT_EQ(OpenTexts().size(), 1u);
  PanelModel::allPanels().clear();

  // The game restarts in the same process; the player has not answered, so the lookup runs
  // again, but its answer offers nothing.
  NewAccount();
  RunLogin();
  ASSERT_TRUE(transport->Answer("/account/import_stats", 200, "{}"));
  engine.Step();
  EXPECT_TRUE(OpenTexts().empty());
  EXPECT_EQ(transport->Count("/account/import"), 0);
}

// LookupCallBack sets the flag before it looks at the status, so the 500 counts as the first reply
// and the 200 after it offers nothing.
TEST_F(GooglePlayGamesTest, AFailedFirstLookupStillUsesUpTheOffer) {
  RunLogin();
  ASSERT_TRUE(transport->Answer("/account/import_stats", 500, ""));
  engine.Step();
  PanelModel::allPanels().clear();
  RunLogin();
  ASSERT_TRUE(transport->Answer("/account/import_stats", 200, "{}"));
  engine.Step();
  EXPECT_TRUE(OpenTexts().empty());
}

// Calls CreateAccountWithGoogle directly with a fixed code, without the sign-in and lookup, and
// checks the model after each reply. Only the 200 may set the id, the completion flag and the
// status, and notify the listeners once.
TEST_F(GooglePlayGamesTest, LinkRepliesSetTheLinkOrExplainWithoutChangingIt) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string panel;
    bool linked;
  };
  const std::vector<Case> cases = {
      {"linked", 200, R"({"google_games_id":"gpg-42"})", "SUCCESS/GOOGLE_CREATE_SUCCESS", true},
      {"already linked to another player", 409, "", "ERROR/GOOGLE_ACCOUNT_EXISTS", false},
      {"server error", 500, "", "ERROR/GOOGLE_CREATE_FAILED", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model starts each case unlinked; otherwise the failures after the first case would
    // still see gpg-42.
    NewAccount();
    PanelModel::allPanels().clear();
    transport->pending.clear();
    int verified = 0;
    // Declared after the counter that its callback refers to, so it is destroyed before it.
    auto connection = account->accountVerifiedDelegate.Connect([&] { ++verified; });
    bool succeeded = false;
    account->CreateAccountWithGoogle("code-x", [&] { succeeded = true; });
    EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 0u);  // linking never blocks the screen
    EXPECT_EQ(HeldBody("/account/create").value("google_games_token", ""), "code-x");
    ASSERT_TRUE(transport->Answer("/account/create", c.status, c.body));
    // The reply is handled within Answer, so the panel is already listed without an engine step.
    EXPECT_EQ(OpenTexts(), std::vector<std::string>{c.panel});
    EXPECT_EQ(succeeded, c.linked);
    EXPECT_EQ(account->googleGamesId, c.linked ? "gpg-42" : "");
    EXPECT_EQ(account->googleGamesLoginComplete, c.linked);
    EXPECT_EQ(account->accountStatus, c.linked ? AccountStatus::Created : AccountStatus::None);
    EXPECT_EQ(verified, c.linked ? 1 : 0);
  }
}

TEST_F(GooglePlayGamesTest, ARefusedCodeCountsAsAFailedSignIn) {
  // Signed in, but the code request is refused: no sign-in, nothing sent.
  auto fake = std::make_unique<platform::FakeGooglePlayGames>();
  fake->authCodeFails = true;
  platform::Services::Install(std::move(fake));
  // Being optional, it tells a callback that never came from one that reported false.
  std::optional<std::pair<bool, std::string>> result;
  GooglePlayGamesHelper::SignIn([&](bool ok, const std::string& code) { result = {ok, code}; });
  engine.Step(3);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->first);
  EXPECT_EQ(result->second, "");

}

}  // namespace
