// The ad owner plays the videos the buttons ask for through the ad service, and tells each
// asker once whether its video was watched to the end.
#include "fairies/AdsModel.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "server/ServerGameState.h"
#include "skills/SkillHooks.h"
#include "skills/ui/PerkListItemScript.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "platform/core/Time.h"
#include "server/ServerVarsModel.h"
#include "ui/AdsHooks.h"
#include "ui/RewardedVideoButton.h"

namespace {

using Outcome = platform::FakeRewardedAds::ShowOutcome;

// Runs a real AdsModel on a scripted FakeRewardedAds. The tests mostly reach it through the
// AdsHooks slots, as the game's buttons do, so the slot wiring is covered along with the model.
class AdsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto service = std::make_unique<platform::FakeRewardedAds>();
    // Taken before the move below, which leaves service empty. The pointer does not own the fake.
    fake = service.get();
    platform::Services::Install(std::move(service));
    // The started flags are static and outlive each test. They are cleared before AddComponent
    // because Awake calls InitializeService, which asks only once per process.
    AdsModel::ResetForTesting();
    ads = platform::GameObject::Create("AdsModel")->AddComponent<AdsModel>();
    engine.Step();
  }
  void TearDown() override {
    // The owner goes first, while the hooks and the service it was created on are still in place.
    platform::GameObject::DestroyImmediate(ads->gameObject());
    hooks.Restore();
    AdsModel::ResetForTesting();
    platform::Services::Reset();
  }
  // Asks for a video through the button's slot and runs the service until it answers.
  std::optional<bool> Watch() {
    // Empty means no answer came, which is a different failure from an answer of false.
    std::optional<bool> watched;
    AdsHooks::Get().showVideo(AdsPlacement::WelcomeBackPanel, [&](bool w) {
      EXPECT_FALSE(watched.has_value()) << "answered twice";
      watched = w;
    });
    // The callback holds a reference to watched, so the answer has to arrive within these steps,
    // before the function returns.
    engine.Step(5);
    return watched;
  }

  testing_support::HeadlessEngine engine;
  // Its initialiser uses engine, so it has to stay declared after it: members are built in
  // declaration order.
  platform::Connection services = platform::Services::AttachTo(engine.engine());
  testing_support::HookSnapshot<AdsHooks> hooks;
  platform::FakeRewardedAds* fake = nullptr;
  AdsModel* ads = nullptr;
};

TEST_F(AdsModelTest, EachOutcomeAnswersTheAskerOnce) {
  struct Case {
    const char* what;
    Outcome outcome;
    bool loaded;
    bool watched;
    int rewardEvents;
  } cases[] = {
      // First, while the service has loaded nothing.
      {"nothing loaded yet", Outcome::Completed, false, false, 0},
      {"watched to the end", Outcome::Completed, true, true, 1},
      {"closed early", Outcome::ClosedEarly, true, false, 0},
      {"failed to show", Outcome::DisplayFailed, true, false, 0},
  };
  // The cases share one model and one fake, so their order matters: the nothing-loaded case only
  // holds before the first load.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake->showOutcome = c.outcome;
    if (c.loaded) {
      AdsHooks::Get().loadVideo(AdsPlacement::WelcomeBackPanel);
      engine.Step(2);
      ASSERT_TRUE(fake->IsReady(AdsModel::kAdUnitId));
    }
    std::vector<AdsPlacement> rewarded;
    // Declared after the vector it fills, so it is destroyed first at the end of each pass.
    platform::Connection c1 = AdsHooks::Get().connectVideoRewardReceived(
        [&](AdsPlacement placement) { rewarded.push_back(placement); });
    // Comparing optionals also fails when no answer came at all.
    EXPECT_EQ(Watch(), std::optional<bool>(c.watched));
    EXPECT_EQ(static_cast<int>(rewarded.size()), c.rewardEvents);
    if (!rewarded.empty()) {
      EXPECT_EQ(rewarded[0], AdsPlacement::WelcomeBackPanel);
    }
    // Whatever happened, the next video is asked for.
    engine.Step(2);
  }
  // The placement cannot be skipped here, so a true answer above stands for a played video and not
  // for a skip.
  EXPECT_FALSE(AdsHooks::Get().canSkipPlacement(AdsPlacement::WelcomeBackPanel));
}

TEST_F(AdsModelTest, ASecondAskWhileAVideoPlaysIsRefused) {
  AdsHooks::Get().loadVideo(AdsPlacement::WelcomeBackPanel);
  engine.Step(2);
  fake->stepSeconds = 1.0;
  std::optional<bool> first, second;
  AdsHooks::Get().showVideo(AdsPlacement::WelcomeBackPanel, [&](bool w) { first = w; });
  AdsHooks::Get().showVideo(AdsPlacement::WelcomeBackPanel, [&](bool w) { second = w; });
  // Checked before the engine moves: the refusal comes inside the second call, while the first
  // video is still open.
  EXPECT_EQ(second, std::optional<bool>(false));
  engine.RunFor(5);
  // The refused ask must not have replaced the first asker's callback.
  EXPECT_EQ(first, std::optional<bool>(true));
}

TEST_F(AdsModelTest, ThePerkScreensVideoPaysOnceAndOnlyWhenWatched) {
  int started = 0, closed = 0;
  platform::Connection a = SkillHooks::Get().connectRewardedVideoStarted([&] { ++started; });
  platform::Connection b = SkillHooks::Get().connectRewardedVideoClosed([&] { ++closed; });
  struct Case {
    const char* what;
    Outcome outcome;
    int paid;
  } cases[] = {{"watched", Outcome::Completed, 1},
               {"closed early", Outcome::ClosedEarly, 0},
               {"failed to show", Outcome::DisplayFailed, 0}};
  int expectedShows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake->showOutcome = c.outcome;
    AdsHooks::Get().loadVideo(AdsPlacement::VideoAllDamage);
    engine.Step(2);
    int paid = 0;
    PerkScreenHooks::Get().showRewardedVideo("VideoAllDamage", [&] { ++paid; });
    engine.Step(5);
    EXPECT_EQ(paid, c.paid);
    // The count is raised inside this check, so the next line compares with the new value. Both
    // events fire once per show, paid or not.
    EXPECT_EQ(started, ++expectedShows);
    EXPECT_EQ(closed, expectedShows);
  }
  // A placement that names none shows nothing.
  int paid = 0;
  PerkScreenHooks::Get().showRewardedVideo("NoSuchPlacement", [&] { ++paid; });
  engine.Step(5);
  EXPECT_EQ(paid, 0);
  // Still 3 from the cases above: an unknown name never reaches the start event.
  EXPECT_EQ(started, expectedShows);
  // The totals add up over the whole test, so the one completed video is enough for both checks.
  EXPECT_GT(ads->TotalAdsRevenue(), 0);
  EXPECT_GE(ads->TotalAdsWatched(), 1);
}

TEST_F(AdsModelTest, TheRequestsListTheVideoChestsWithoutTheFreeOne) {
  // Comparing vectors checks the order of the names as well as their presence.
  EXPECT_EQ(ServerGameState::Get().chestTypeStringList(),
            (std::vector<std::string>{"AdChest", "AdChestPets", "AdChestDiamonds"}));
  const platform::Json bundle = ServerGameState::Get().bundleBotDict();
  EXPECT_EQ(bundle.size(), 8u);
  EXPECT_TRUE(bundle.contains("cumulative_ads_watched"));
}

TEST_F(AdsModelTest, TheServiceStartsWithTheBuildsKeyAndConsent) {
  engine.Step(2);
  // An assertion that stops the test, since the key and consent below mean nothing until the
  // service has started.
  ASSERT_TRUE(AdsModel::IsInitialized());
  EXPECT_EQ(fake->sdkKey(), AdsModel::kSdkKey);
  EXPECT_EQ(fake->consent(), AdsModel::kConsent);
}

// The failure names the placement being watched, as captured at the show, even when another
// placement asked for a load after it.
TEST_F(AdsModelTest, ADisplayFailureNamesThePlacementBeingWatched) {
  // Fairy loads, WelcomeBackPanel shows and AdChest loads again. A report that took its name from
  // either load would therefore carry a visibly wrong placement.
  AdsHooks::Get().loadVideo(AdsPlacement::Fairy);
  engine.Step(2);
  fake->showOutcome = Outcome::DisplayFailed;
  std::vector<AdsPlacement> failed;
  platform::Connection c = AdsHooks::Get().connectVideoFailed(
      [&](AdsPlacement placement, const std::string&) { failed.push_back(placement); });
  std::optional<bool> watched;
  AdsHooks::Get().showVideo(AdsPlacement::WelcomeBackPanel, [&](bool w) { watched = w; });
  AdsHooks::Get().loadVideo(AdsPlacement::AdChest);
  engine.Step(5);
  // A list of exactly one also proves that the failure was reported once.
  EXPECT_EQ(failed, std::vector<AdsPlacement>{AdsPlacement::WelcomeBackPanel});
  EXPECT_EQ(watched, std::optional<bool>(false));
}

// The revenue report goes out with the placement being watched, for the offer that owns it.
TEST_F(AdsModelTest, ThePaidReportNamesThePlacementBeingWatched) {
  AdsHooks::Get().loadVideo(AdsPlacement::Fairy);
  engine.Step(2);
  // The revenue is kept as an optional, so a report without one would not pass for a revenue of 0.
  std::vector<std::pair<AdsPlacement, std::optional<double>>> paid;
  platform::Connection c = ads->VideoPaidDelegate.Connect(
      [&](AdsPlacement placement, const platform::AdInfo& info) {
        paid.emplace_back(placement, info.revenue);
      });
  std::optional<bool> watched;
  AdsHooks::Get().showVideo(AdsPlacement::Fairy, [&](bool w) { watched = w; });
  engine.Step(5);
  EXPECT_EQ(watched, std::optional<bool>(true));
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].first, AdsPlacement::Fairy);
  EXPECT_EQ(paid[0].second, std::optional<double>(fake->revenue));
}

// A button whose shown ad fails to display pays once: the failure disarms the open fail-safe.
TEST_F(AdsModelTest, ADisplayFailureWithTheFailSafeArmedPaysOnce) {
  AdsHooks::Get().loadVideo(AdsPlacement::AdChest);
  engine.Step(2);
  fake->showOutcome = Outcome::DisplayFailed;
  platform::GameObject* object = platform::GameObject::Create("VideoButton");
  object->AddComponent<platform::Button>();
  auto* button = object->AddComponent<RewardedVideoButton>();
  int paid = 0, timeouts = 0;
  button->Init(AdsPlacement::AdChest, [&] { ++paid; }, {});
  platform::Connection t = button->OnTimeoutOpenFail.Connect([&] { ++timeouts; });
  button->Click();
  engine.Step(5);
  // The button pays although nothing was watched: a display failure counts in the player's favour.
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(button->IsCollectible());
  // Runs past the fail-safe time, so a timer still armed would show up as a second payment or a
  // timeout.
  engine.RunFor(ServerVarsModel::rewardedVideoFailsafeTime + 2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(timeouts, 0);
  platform::GameObject::DestroyImmediate(object);
}

TEST_F(AdsModelTest, FailedLoadsRetryWithDoublingDelaysUntilTheLimit) {
  engine.Step(2);
  ASSERT_TRUE(AdsModel::IsInitialized());
  const int limit = ServerVarsModel::maxNumRewardedAdRetries;
  // Queues limit + 2 failures: one for the first load and one for each of the limit + 1 retries.
  // With a limit of 3 that is 5.
  for (int i = 0; i <= limit + 1; ++i) fake->loadFailures.push_back("no fill");
  AdsHooks::Get().loadVideo(AdsPlacement::AdChest);
  for (int n = 0; n <= limit; ++n) {
    SCOPED_TRACE(n);
    engine.Step(1);
    EXPECT_EQ(ads->retryAttemptRewardedAd(), n + 1);
    const double wait = ads->nextRetryTime() - platform::Time::unscaledTimeAsDouble();
    // The waits double from 2 seconds: 2, 4, 8 and so on. The tolerance covers the time the step
    // itself took.
    EXPECT_NEAR(wait, static_cast<double>(1 << (n + 1)), 0.2);
    // Stops just after the retry falls due, so the next pass sees that retry's failure.
    engine.RunFor(wait + 0.05);
  }
  // The last retry failed too: nothing more is scheduled.
  engine.Step(1);
  EXPECT_EQ(ads->nextRetryTime(), std::numeric_limits<double>::infinity());
  // A later load goes out and, once it loads, the count starts again.
  const int loads = fake->loadCount();
  AdsHooks::Get().loadVideo(AdsPlacement::AdChest);
  engine.Step(2);
  // Exactly one load goes out, and it succeeds because the queued failures are used up.
  EXPECT_EQ(fake->loadCount(), loads + 1);
  EXPECT_EQ(ads->retryAttemptRewardedAd(), 0);
}

}  // namespace
