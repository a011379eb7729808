#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/io/Preferences.h"
#include "platform/services/DesktopAdvertisingId.h"
#include "platform/services/DesktopBrowser.h"
#include "platform/services/FakeAppleSignIn.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/FakeFacebookSignIn.h"
#include "platform/services/FakeGooglePlayGames.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingCrashReporter.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

class ServicesTest : public ::testing::Test {
 protected:
  // Reset runs on both sides: before, so a test starts from defaults whatever ran earlier, and
  // after, so a fake or a queued callback capturing a test's locals does not outlive it in the
  // registry.
  void SetUp() override { Services::Reset(); }
  void TearDown() override { Services::Reset(); }
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
};

// Each request here gets its answer from a queued callback, so the results are captured in locals
// first and compared after one Update.
TEST_F(ServicesTest, DesktopDefaultsFailCleanlyThroughTheQueue) {
  std::string initFailure;
  Services::Store().Initialize(
      {"com.example.diamonds1"},
      {.onInitialized = nullptr,
       .onInitializeFailed = [&](const std::string& reason,
                                 const std::string&) { initFailure = reason; },
       .onPurchase = nullptr,
       .onPurchaseFailed = nullptr});
  std::string loadError;
  bool adsReady = false;
  Services::Ads().SetCallbacks(
      {.onInitialized = [&] { adsReady = true; },
       .onLoadFailed = [&](const std::string&, const std::string& e) { loadError = e; }});
  Services::Ads().Initialize("key");
  Services::Ads().Load("unit");
  // Starts as true so that the later check for false can pass only if the callback really ran and
  // overwrote it.
  SignInResult facebook{.success = true};
  Services::Facebook().LogIn({"public_profile"}, [&](const SignInResult& r) { facebook = r; });
  EXPECT_TRUE(initFailure.empty());  // nothing answers before the queue runs
  // No time passes in this step, so it also shows that the default services answer without a
  // delay.
  Services::Queue().Update(0.0);
  EXPECT_EQ(initFailure, "PurchasingUnavailable");
  // Ads report that they are initialised and still fail each load, so callers must not take
  // onInitialized as a sign that an ad can be shown.
  EXPECT_TRUE(adsReady);
  EXPECT_FALSE(loadError.empty());
  EXPECT_FALSE(Services::Ads().IsReady("unit"));
  EXPECT_FALSE(facebook.success);
  // Sign in with Apple is served by the local identity provider (DesktopIdentity_test.cpp).
  EXPECT_TRUE(Services::Apple().IsSupported());
  EXPECT_FALSE(Services::NeuralNetwork().IsAvailable());
  EXPECT_FALSE(Services::NeuralNetwork().Run({1.0f}));
  EXPECT_FALSE(Services::SupportChat().Show());
}

TEST_F(ServicesTest, InstalledServicesReplaceDefaultsUntilReset) {
  auto browser = std::make_unique<FakeBrowser>();
  // Ownership moves into the registry on the next line. The raw pointer stays usable only until
  // Reset or another Install replaces the browser, so it is not touched after the Reset below.
  FakeBrowser* fake = browser.get();
  Services::Install(std::move(browser));
  EXPECT_TRUE(Services::Browser().OpenUrl("https://example.com/help"));
  EXPECT_EQ(fake->requested(), std::vector<std::string>{"https://example.com/help"});

  // A reference cast throws std::bad_cast when the type differs, so this line also checks that the
  // default analytics is the recording one.
  auto& engineAnalytics =
      dynamic_cast<RecordingAnalytics&>(Services::Analytics(AnalyticsChannel::Engine));
  engineAnalytics.LogEvent("level_up", {{"stage", 12}});
  // Each channel has its own recorder: an event logged to Engine must not show up under Mobile.
  EXPECT_TRUE(dynamic_cast<RecordingAnalytics&>(Services::Analytics(AnalyticsChannel::Mobile))
                  .entries()
                  .empty());
  // ASSERT rather than EXPECT, because the next line indexes entry 0 and must not run on an empty
  // list.
  ASSERT_EQ(engineAnalytics.entries().size(), 1u);
  EXPECT_EQ(engineAnalytics.entries()[0].params["stage"], 12);

  Services::Reset();
  // The pointer form of the cast gives null for another type, which proves the fake is gone
  // without using the old pointer.
  EXPECT_EQ(dynamic_cast<FakeBrowser*>(&Services::Browser()), nullptr);
}

// A sign-in service replaced while its answer waits in the queue: the answer is dropped, not
// run on the service that is gone.
TEST_F(ServicesTest, AnswersOfAReplacedSignInAreDropped) {
  int answers = 0;
  Services::Facebook().Initialize([&](bool) { ++answers; });
  Services::GooglePlayGames().SignIn([&](const SignInResult&) { ++answers; });
  // Both answers are still queued at this point, since Update has not run. The full second passed
  // below also makes answers with a delay of up to a second due, so a count of 0 means dropped and
  // not merely late.
  Services::Install(std::make_unique<FakeFacebookSignIn>());
  Services::Install(std::make_unique<FakeGooglePlayGames>());
  Services::Queue().Update(1.0);
  EXPECT_EQ(answers, 0);
}

// Values are read back from the recorders while the captured log is searched for the same strings,
// so both halves of the rule are checked: kept in memory, absent from the log.
TEST_F(ServicesTest, RecordingStandInsKeepValuesButLogNoneOfThem) {
  Services::CrashReporter().SetCustomKey("player_id", "secret-player");
  Services::SupportChat().SetCustomField("auth", "secret-field");
  Services::Notifications().Schedule({.id = 3,
                                      .title = "Chest",
                                      .text = "secret-text",
                                      .fireAfterSeconds = 60,
                                      .channel = "default"});
  // Scheduling an id again replaces the earlier entry. After id 4 is cancelled only one
  // notification is left, with the second title.
  Services::Notifications().Schedule(
      {.id = 3, .title = "Chest again", .text = "", .fireAfterSeconds = 30, .channel = "default"});
  Services::Notifications().Schedule(
      {.id = 4, .title = "Other", .text = "", .fireAfterSeconds = 5, .channel = ""});
  Services::Notifications().Cancel(4);
  const auto scheduled = Services::Notifications().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].title, "Chest again");
  EXPECT_EQ(
      dynamic_cast<RecordingCrashReporter&>(Services::CrashReporter()).customKeys().at("player_id"),
      "secret-player");
  for (const char* secret : {"secret-player", "secret-field", "secret-text"}) {
    EXPECT_FALSE(log_.Contains(secret)) << secret;
  }
  // What a phone would show, and when, is logged so a headless run lists it.
  EXPECT_TRUE(log_.Contains("would show notification 3 \"Chest again\" in 30 s"));
}

// A link delivered with no listener is held as pending. Connecting does not replay it: the
// listener has to call TakePending, which hands it out once and then returns nothing.
TEST_F(ServicesTest, DeepLinksWaitForTheFirstListener) {
  Services::Links().Deliver("skyrend://shop/diamonds");
  std::vector<std::string> opened;
  auto connection =
      Services::Links().onOpened().Connect([&](const std::string& url) { opened.push_back(url); });
  EXPECT_EQ(Services::Links().TakePending(), "skyrend://shop/diamonds");
  EXPECT_FALSE(Services::Links().TakePending());
  // With a listener connected the link goes straight to it and is not held as well, otherwise it
  // would be handled twice.
  Services::Links().Deliver("skyrend://clan");
  EXPECT_EQ(opened, std::vector<std::string>{"skyrend://clan"});
  EXPECT_FALSE(Services::Links().TakePending());
}

TEST_F(ServicesTest, ClipboardWithoutWindowIsInMemory) {
  Services::Clipboard().SetText("build:1,2,3");
  EXPECT_EQ(Services::Clipboard().GetText(), "build:1,2,3");
}

TEST_F(ServicesTest, AdvertisingIdIsMadeOnceAndKept) {
  std::string first;
  Services::AdvertisingId().Request([&](const std::string& id) { first = id; });
  Services::Queue().Update(0.0);
  // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters. Index 14 follows 8 digits,
  // a hyphen, 4 digits and a hyphen, and holds the version, 4 for a random one.
  ASSERT_EQ(first.size(), 36u);
  EXPECT_EQ(first[14], '4');
  Preferences::Reload();  // as on the next run
  std::string second;
  Services::AdvertisingId().Request([&](const std::string& id) { second = id; });
  Services::Queue().Update(0.0);
  EXPECT_EQ(second, first);
}

TEST_F(ServicesTest, AttachedEngineDeliversOnItsFrames) {
  testing_support::HeadlessEngine headless;
  // Declared after the engine, so it is destroyed first and disconnects while the engine still
  // exists.
  const platform::Connection attached = Services::AttachTo(headless.engine());
  auto apple = std::make_unique<FakeAppleSignIn>();
  apple->LogInWithEmail([](const SignInResult&) {});
  FakeAppleSignIn* fake = apple.get();
  Services::Install(std::move(apple));
  int ran = 0;
  Services::Queue().Post([&] { ++ran; }, 1.0);
  // The callback is due after 1.0 s. At 0.5 s it must still wait, and 0.5 + 0.6 = 1.1 s passes the
  // mark with some room for frame rounding.
  headless.RunFor(0.5);
  EXPECT_EQ(ran, 0);
  headless.RunFor(0.6);
  EXPECT_EQ(ran, 1);
  std::vector<SignInResult> answers;
  fake->LogInWithEmail([&](const SignInResult& r) { answers.push_back(r); });
  headless.Step();
  EXPECT_EQ(answers.size(), 1u);  // the per-frame update pumped the sign-in
}

// The accepted form is http or https in either letter case at the very start, a host that is not
// empty, and no space or line break anywhere.
TEST(DesktopBrowserTest, OnlyPlainHttpAddressesAreOpenable) {
  const std::pair<std::string, bool> cases[] = {
      {"https://help.example.com/hc/en-us", true},
      {"HTTP://example.com", true},
      {"http://example.com/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"", false},
  };
  for (const auto& [url, openable] : cases) {
    EXPECT_EQ(DesktopBrowser::IsOpenableUrl(url), openable) << url;
  }
}

TEST(DesktopBrowserTest, StartsTheOpenerWithoutAShell) {
  testing_support::LogCapture log;
  // "true" ignores its argument: the address reaches it as one argument, never a command line.
  const std::string marker = "/tmp/skyrend-browser-" + std::to_string(::getpid());
  DesktopBrowser browser("true");
  EXPECT_TRUE(browser.OpenUrl("https://example.com/$(touch%20" + marker + ");touch%20" + marker));
  EXPECT_TRUE(browser.OpenUrl("https://example.com/;touch;" + marker));
  EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
  DesktopBrowser missing("/nonexistent/opener");
  // An opener that cannot be started makes OpenUrl return false at once instead of failing later
  // unseen.
  EXPECT_FALSE(missing.OpenUrl("https://example.com"));
  // One error for the refused file address and one for the opener that does not exist; the two
  // accepted addresses log none.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The opener may still be running after OpenUrl returns, so the test waits before it looks for
  // the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace platform
