#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/net/Crypto.h"
#include "platform/services/DesktopAppleSignIn.h"
#include "platform/services/DesktopFacebookSignIn.h"
#include "platform/services/FakeAppleSignIn.h"
#include "platform/services/FakeFacebookSignIn.h"
#include "platform/services/IdentityToken.h"
#include "platform/services/RecordingAnalytics.h"
#include "server/ServerAPI.h"
#include "startup/StartupTestSupport.h"
#include "startup/signin/AppleLoginController.h"
#include "startup/signin/FacebookController.h"
#include "testing/IdentityKeyFile.h"

using platform::GameObject;
using platform::SignInOutcome;

namespace {

// With the key the stand-in identities signed with: the test's key file.
std::optional<platform::IdentityClaims> Verify(const std::string& token, std::int64_t now) {
  return platform::IdentityToken::Verify(token, platform::DesktopIdentity::SigningKey(), now);
}

// Pairs an outcome set on a desktop service with the result expected from the controller: granted
// true means a token or code and no failure, false means none and exactly one failure.
struct OutcomeCase {
  const char* name;
  SignInOutcome outcome;
  bool granted;
};

// The Apple test takes these rows by index, 0 to 3, and pairs each with its own error text, so a
// reordering here has to be repeated there.
constexpr OutcomeCase kOutcomes[] = {{"grant", SignInOutcome::Grant, true},
                                     {"refusal", SignInOutcome::Refuse, false},
                                     {"cancel", SignInOutcome::Cancel, false},
                                     {"error", SignInOutcome::Error, false}};

class SignInControllerTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The key file goes into the fixture's directory, so the base set-up runs first.
    keyFile.emplace(dir.path());
    services = platform::Services::AttachTo(engine.engine());
  }
  // Undoes SetUp in reverse order: the key file is given up while the base fixture still stands.
  void TearDown() override {
    keyFile.reset();
    StartupTest::TearDown();
  }

  // Hands ownership of a new service to the registry and returns a plain pointer for scripting and
  // inspection. The pointer is taken before the move, since the unique_ptr is empty afterwards.
  // Tests that install another service of the same kind go on with the newer pointer.
  template <typename Service>
  Service* Install() {
    auto service = std::make_unique<Service>();
    Service* raw = service.get();
    platform::Services::Install(std::move(service));
    return raw;
  }

  platform::Connection services;
  // Optional so that it can be made in the middle of SetUp and removed before the base fixture's
  // TearDown, rather than living exactly as long as the test object.
  std::optional<testing_support::IdentityKeyFile> keyFile;
};

// Facebook.

class FacebookControllerTest : public SignInControllerTest {
 protected:
  // The single step lets the component's start-up run. A test that needs the service still
  // uninitialised creates the component itself and leaves this step out.
  FacebookController* MakeController() {
    auto* controller = GameObject::Create("Facebook")->AddComponent<FacebookController>();
    engine.Step();
    return controller;
  }

  // The token stays empty unless the success callback ran, which keeps an empty token apart from
  // no answer. Failures are counted rather than flagged, so a failure reported twice shows as 2.
  struct TokenOutcome {
    std::optional<std::string> token;
    int failures = 0;
  };
  // Asks for a token and waits three frames. The callbacks write to the local outcome through
  // references, so the answer has to arrive within these steps; a controller that needs more
  // frames needs a larger count here.
  TokenOutcome GetToken(FacebookController* controller) {
    TokenOutcome outcome;
    controller->GetAccessToken([&](const std::string& t) { outcome.token = t; },
                               [&] { ++outcome.failures; });
    engine.Step(3);
    return outcome;
  }
};

TEST_F(FacebookControllerTest, TheAccessTokenFollowsTheLoginOutcome) {
  for (const OutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(c.name);
    auto* desktop = Install<platform::DesktopFacebookSignIn>();
    desktop->identity().outcome = c.outcome;
    FacebookController* controller = MakeController();
    TokenOutcome outcome = GetToken(controller);
    EXPECT_EQ(outcome.token.has_value(), c.granted);
    EXPECT_EQ(outcome.failures, c.granted ? 0 : 1);
    EXPECT_EQ(FacebookController::IsLoggedIn(), c.granted);
    if (!c.granted) {
      EXPECT_EQ(controller->GetUserID(), "");
      continue;
    }
    // The token is checked against the service's own clock, so that issue and check agree on the
    // time. Its subject must then match the user id the controller reports.
    auto claims = Verify(*outcome.token, desktop->identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "facebook");
    EXPECT_EQ(controller->GetUserID(), claims->subject);
  }
}

TEST_F(FacebookControllerTest, ALiveLoginIsReusedButAnExpiredOneLogsInAgain) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  FacebookController* controller = MakeController();
  ASSERT_TRUE(GetToken(controller).token.has_value());
  EXPECT_EQ(fake->loginRequests(), 1);
  EXPECT_EQ(fake->lastPermissions(), std::vector<std::string>{"email"});
  // Logged in, no extra permissions: success without asking the service.
  ASSERT_TRUE(GetToken(controller).token.has_value());
  EXPECT_EQ(fake->loginRequests(), 1);

  // The clock is a local variable that the service reads through a reference, so adding to it
  // moves the service's time without any waiting.
  std::int64_t now = 1'800'000'000;
  auto* desktop = Install<platform::DesktopFacebookSignIn>();
  desktop->identity().now = [&] { return now; };
  // A new controller goes with the new service, as the earlier one was started while the fake was
  // installed.
  controller = MakeController();
  std::string first = GetToken(controller).token.value_or("");
  // One second past the lifetime is enough to make the first token stale. The second request must
  // then log in anew, which shows as a different token that is valid at the moved time.
  now += platform::DesktopFacebookSignIn::kTokenLifetimeSeconds + 1;
  std::string second = GetToken(controller).token.value_or("");
  EXPECT_NE(first, second);
  EXPECT_TRUE(Verify(second, now).has_value());
}

TEST_F(FacebookControllerTest, ARefusedLoginFailsEvenWhileAnOlderSessionLives) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  FacebookController* controller = MakeController();
  ASSERT_TRUE(GetToken(controller).token.has_value());
  // The player turns down the extra permission; the old session stays logged in.
  fake->loginResult = platform::SignInResult{.error = "cancelled", .cancelled = true};
  int successes = 0, failures = 0;
  // An extra permission is asked for because a plain request would be answered from the live
  // session without reaching the service, and the scripted refusal would go unnoticed.
  controller->Login([&] { ++successes; }, [&] { ++failures; }, {"user_friends"});
  engine.Step(3);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);
}

TEST_F(FacebookControllerTest, PublishPermissionsMakeAPublishLoginOfThoseAlone) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  FacebookController* controller = MakeController();
  bool ok = false;
  // One list mixes a publish permission with a read permission. The login must be of the publish
  // kind and carry publish_actions alone, so user_friends is expected to be dropped. No failure
  // callback is given.
  controller->Login([&] { ok = true; }, {}, {"publish_actions", "user_friends"});
  engine.Step(3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(fake->loginRequests(), 1);
  EXPECT_TRUE(fake->lastLoginWasPublish());
  EXPECT_EQ(fake->lastPermissions(), std::vector<std::string>{"publish_actions"});
}

TEST_F(FacebookControllerTest, ALoginBeforeInitialisationInitialisesFirstAndFailsWithIt) {
  struct Case {
    const char* name;
    bool initializes;
  };
  for (Case c : {Case{"initialises", true}, Case{"cannot initialise", false}}) {
    SCOPED_TRACE(c.name);
    auto* fake = Install<platform::FakeFacebookSignIn>();
    fake->initializeSucceeds = c.initializes;
    // Made without its start-up so the service is still uninitialised.
    auto* controller = GameObject::Create("Facebook")->AddComponent<FacebookController>();
    fake->initializeSucceeds = c.initializes;
    int successes = 0, failures = 0;
    controller->Login([&] { ++successes; }, [&] { ++failures; }, {"user_friends"});
    // One frame more than the other logins get, since the service has to be initialised before the
    // login itself can be asked for.
    engine.Step(4);
    EXPECT_EQ(successes, c.initializes ? 1 : 0);
    EXPECT_EQ(failures, c.initializes ? 0 : 1);
    if (c.initializes) {
      // The retry asks for the default permissions only.
      EXPECT_EQ(fake->lastPermissions(), std::vector<std::string>{"email"});
      EXPECT_GE(fake->activations(), 1);
    } else {
      // With initialisation failed the login must not be attempted at all: no request reaches the
      // service, and the caller still gets its one failure.
      EXPECT_EQ(fake->loginRequests(), 0);
      EXPECT_TRUE(logs.Contains("Facebook unable to connect with app ID: "));
    }
  }
}

// The analytics reach the service once it is up: a diamond spend with its amount to sum and
// its item, three unique milestones and the heroes tab's tutorial completed, each once however
// often the service is started again; everything else sends nothing.
TEST_F(FacebookControllerTest, AnalyticsMilestonesBecomeTheServicesStandardAppEvents) {
  Install<platform::FakeFacebookSignIn>();
  auto recording = std::make_unique<platform::RecordingAnalytics>("AppEvents");
  platform::RecordingAnalytics* appEvents = recording.get();
  platform::Services::Install(platform::AnalyticsChannel::AppEvents, std::move(recording));
  FacebookController* controller = MakeController();
  engine.Step(3);
  ASSERT_TRUE(controller->delegatesRegistered);
  // Starts the service a second time on purpose. If that subscribed the handlers again, the cases
  // below would find two entries where they expect one.
  controller->InitFacebook({}, {});
  // Raise fires the analytics event directly, so the once-only bookkeeping of AnalyticsController
  // plays no part. Sent lists the entries expected from that one call, in order, and an empty list
  // means silence.
  struct Case {
    const char* name;
    std::function<void()> raise;
    std::vector<std::pair<std::string, platform::Json>> sent;
  };
  using A = AnalyticsController;
  const platform::Json none = platform::Json::object();
  const Case cases[] = {
      {"a diamond spend",
       [] { A::ResourceSinkEvent().Invoke("Diamonds", ZVDouble(1000), "Perk", "MakeItRain"); },
       {{"fb_mobile_spent_credits",
         {{"valueToSum", 1000.0f}, {"item_type", "Perk"}, {"item_name", "MakeItRain"}}}}},
      {"a relic spend",
       [] { A::ResourceSinkEvent().Invoke("Relics", ZVDouble(50), "Artifact", "Unlock.A"); },
       {}},
      {"stage 100", [] { A::CampaignUniqueEvent().Invoke(AnalyticEvent::StageReached_100, nullptr); },
       {{"fb_mobile_achievement_unlocked", none}}},
      {"stage 200", [] { A::CampaignUniqueEvent().Invoke(AnalyticEvent::StageReached_200, nullptr); },
       {}},
      {"the first prestige", [] { A::CampaignUniqueEvent().Invoke(AnalyticEvent::LvX, nullptr); },
       {{"fb_mobile_level_achieved", none}}},
      {"the prestige stage", [] { A::CampaignUniqueEvent().Invoke(AnalyticEvent::LvlXX, nullptr); },
       {{"fb_mobile_complete_registration", none}}},
      {"a repeated campaign event",
       [] { A::CampaignEvent().Invoke(AnalyticEvent::LvX, nullptr); },
       {}},
      {"the heroes tab completed", [] { A::TutorialChangedEvent().Invoke("HelperTab", "Completed"); },
       {{"fb_mobile_tutorial_completion", none}}},
      {"the heroes tab started", [] { A::TutorialChangedEvent().Invoke("HelperTab", "Active"); },
       {}},
      {"another tutorial completed",
       [] { A::TutorialChangedEvent().Invoke("PlayerTab", "Completed"); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Remembers where this case's entries begin, so that each case is compared with what it added
    // itself. With 3 entries before and 4 after, only index 3 is copied.
    const std::size_t before = appEvents->entries().size();
    c.raise();
    std::vector<std::pair<std::string, platform::Json>> sent;
    for (std::size_t i = before; i < appEvents->entries().size(); ++i) {
      sent.emplace_back(appEvents->entries()[i].name, appEvents->entries()[i].params);
    }
    EXPECT_EQ(sent, c.sent);
  }
  // Gone with the controller.
  GameObject::Destroy(controller->gameObject());
  engine.Step();
  const std::size_t before = appEvents->entries().size();
  // The same event sent an entry while the controller lived, so an unchanged count shows that its
  // subscription ended with it.
  A::CampaignUniqueEvent().Invoke(AnalyticEvent::LvX, nullptr);
  EXPECT_EQ(appEvents->entries().size(), before);
}

// A service that never comes up hears nothing of the analytics.
TEST_F(FacebookControllerTest, AServiceThatCannotStartHearsNoAnalytics) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  fake->initializeSucceeds = false;
  auto recording = std::make_unique<platform::RecordingAnalytics>("AppEvents");
  platform::RecordingAnalytics* appEvents = recording.get();
  platform::Services::Install(platform::AnalyticsChannel::AppEvents, std::move(recording));
  FacebookController* controller = MakeController();
  engine.Step(3);
  EXPECT_FALSE(controller->delegatesRegistered);
  // Both events send an entry when the service is up, as the test above shows, so an empty record
  // here comes from the failed start and not from the choice of events.
  AnalyticsController::CampaignUniqueEvent().Invoke(AnalyticEvent::LvX, nullptr);
  AnalyticsController::ResourceSinkEvent().Invoke("Diamonds", ZVDouble(5), "Perk", "MakeItRain");
  EXPECT_TRUE(appEvents->entries().empty());
}

TEST_F(FacebookControllerTest, ADeclinedPermissionIsAskedForOnceThenRejected) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  FacebookController* controller = MakeController();
  ASSERT_TRUE(GetToken(controller).token.has_value());
  struct Case {
    const char* name;
    std::string permissions;
    bool granted;
    int relogins;
  };
  // The fake gives the same reply to each check within a case, so the one new login cannot change
  // the verdict and the controller has to give up. A reply without data or one that is not JSON
  // counts as not granted, just like a declined permission.
  const std::vector<Case> cases = {
      {"granted", R"({"data":[{"permission":"email","status":"granted"}]})", true, 0},
      {"declined", R"({"data":[{"permission":"email","status":"declined"}]})", false, 1},
      {"no data", R"({"error":{}})", false, 1},
      {"not json", "<html>", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake->graphReplies["/me/permissions"] = c.permissions;
    // The request counter runs on through the cases and the login above, so the difference is
    // compared and not the total.
    int before = fake->loginRequests();
    int successes = 0, failures = 0;
    controller->CheckFacebookPermissions({}, [&] { ++successes; }, [&] { ++failures; }, false);
    engine.Step(6);
    EXPECT_EQ(successes, c.granted ? 1 : 0);
    EXPECT_EQ(failures, c.granted ? 0 : 1);
    EXPECT_EQ(fake->loginRequests() - before, c.relogins);
    if (!c.granted) {
      EXPECT_TRUE(logs.Contains("email rejected."));
    }
  }
}

TEST_F(FacebookControllerTest, TheEmailComesFromTheGraphReplyOrFails) {
  auto* fake = Install<platform::FakeFacebookSignIn>();
  FacebookController* controller = MakeController();
  struct Case {
    const char* name;
    std::string reply;
    std::string email;
  };
  for (const Case& c : {Case{"present", R"({"email":"a@b.cd"})", "a@b.cd"},
                        Case{"missing", R"({"id":"1"})", ""}, Case{"not text", R"({"email":4})", ""},
                        Case{"no reply", "", ""}}) {
    SCOPED_TRACE(c.name);
    fake->graphReplies["/me?fields=email"] = c.reply;
    std::string email;
    int failures = 0;
    controller->GetEmail([&](const std::string& e) { email = e; }, [&] { ++failures; });
    engine.Step(4);
    EXPECT_EQ(email, c.email);
    // An empty expected address doubles as the mark of a failing case: a field that is absent or
    // not text, and a missing reply, must each end in exactly one failure.
    EXPECT_EQ(failures, c.email.empty() ? 1 : 0);
  }
}

TEST_F(FacebookControllerTest, UnlinkingReportsTheServersAnswer) {
  ServerAPI::Init("ad-1", "player-one-1", "tok-1");
  FacebookController* controller = MakeController();
  for (int status : {200, 500}) {
    SCOPED_TRACE(status);
    int successes = 0, failures = 0;
    controller->UnlinkFacebook([&] { ++successes; }, [&] { ++failures; });
    // The request waits in the fixture's transport until it is answered here. No engine step
    // follows, so the callbacks have to run within this call.
    ASSERT_TRUE(transport->Answer("/account/reset", status, status == 200 ? "{}" : ""));
    EXPECT_EQ(successes, status == 200 ? 1 : 0);
    EXPECT_EQ(failures, status == 200 ? 0 : 1);
  }
}

// Apple.

class AppleLoginControllerTest : public SignInControllerTest {
 protected:
  void SetUp() override {
    SignInControllerTest::SetUp();
    auto& english = LocalizationModel::allLocalizations[static_cast<size_t>(Language::English)];
    // The tables are static and outlive the test, so the whole optional is copied before it is
    // changed. TearDown puts it back, including the state of having no table.
    savedEnglish_ = english;
    // Writing through an empty optional is undefined, so a table is made first where none is
    // loaded. The text put in has one placeholder, which turns error code 1001 into "Sign in with
    // Apple failed (1001)".
    if (!english) english.emplace();
    (*english)["ERROR_APPLE_AUTH_CODE"] = "Sign in with Apple failed ({0})";
    LocalizationModel::currentLanguage = Language::English;
  }
  void TearDown() override {
    LocalizationModel::allLocalizations[static_cast<size_t>(Language::English)] = savedEnglish_;
    SignInControllerTest::TearDown();
  }

  AppleLoginController* MakeController() {
    auto* controller = GameObject::Create("Apple")->AddComponent<AppleLoginController>();
    engine.Step();
    return controller;
  }

 private:
  std::optional<LocalizationModel::Table> savedEnglish_;
};

TEST_F(AppleLoginControllerTest, TheCodeOrTheErrorFollowsTheSignInOutcome) {
  struct Case {
    OutcomeCase outcome;
    std::string error;
  };
  const std::vector<Case> cases = {
      {kOutcomes[0], ""},
      {kOutcomes[1], "Sign in with Apple failed (1004)"},
      {kOutcomes[2], "Sign in with Apple failed (1001)"},
      {kOutcomes[3], "Sign in with Apple failed (1000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome.name);
    auto* desktop = Install<platform::DesktopAppleSignIn>();
    desktop->identity().outcome = c.outcome.outcome;
    AppleLoginController* controller = MakeController();
    ASSERT_TRUE(controller->hasAuthManager());
    std::vector<std::string> codes, errors;
    controller->GetAuthToken([&](const std::string& code) { codes.push_back(code); },
                             [&](const std::string& error) { errors.push_back(error); });
    EXPECT_TRUE(codes.empty() && errors.empty());  // answers on the next frame
    engine.Step(2);
    EXPECT_EQ(codes.size(), c.outcome.granted ? 1u : 0u);
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{c.error});
    if (!c.outcome.granted) continue;
    // The controller hands out the authorization code in Base64. For the desktop service the
    // decoded bytes are an identity token, so they can be verified like the Facebook one.
    auto bytes = platform::Crypto::Base64Decode(codes[0]);
    ASSERT_TRUE(bytes.has_value());
    auto claims = Verify(std::string(bytes->begin(), bytes->end()), desktop->identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "apple");
  }
}

TEST_F(AppleLoginControllerTest, FailuresWithoutAnswerCallbacksAreSkippedNotFatal) {
  struct Case {
    const char* name;
    bool supported;
    platform::SignInResult result;
    std::string error;
    const char* log;
  };
  // The expected errors are the localisation keys themselves, as SetUp adds a text for
  // ERROR_APPLE_AUTH_CODE alone.
  const std::vector<Case> cases = {
      {"unsupported platform", false, {}, "ERROR_APPLE_AUTH_NULL_MANAGER",
       "Apple Auth: appleAuthManager not found."},
      {"no authorization code", true, platform::SignInResult{.success = true},
       "ERROR_APPLE_AUTH_BYTES", "Apple Auth: Failed to convert authCodeBytes to string."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* fake = Install<platform::FakeAppleSignIn>();
    fake->supported = c.supported;
    fake->result = c.result;
    AppleLoginController* controller = MakeController();
    std::vector<std::string> errors;
    int successes = 0;
    controller->GetAuthToken([&](const std::string&) { ++successes; },
                             [&](const std::string& e) { errors.push_back(e); });
    // Unsupported answers before returning; the service's answers wait for a frame.
    if (!c.supported) {
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
    engine.Step(2);
    // Checked again after the frames have passed, so that an error given at once is not followed
    // by a second one.
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(logs.Contains(c.log));
    // The same failure with no callbacks at all.
    controller->GetAuthToken({}, {});
    // Calling an empty std::function throws, so the controller has to test its callbacks first.
    // The steps give the late answer time to arrive and meet them.
    engine.Step(2);
  }
}

}  // namespace
