// The rewarded-video button: a free placement collects at once; otherwise a click plays the
// video, a watched one makes the button collectible, and only the next click collects. Loads,
// display failures, the two fail-safes on the engine clock and the clock check.
#include "ui/RewardedVideoButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "ui/AdsHooks.h"
#include "ui/ScreenBlocker.h"

namespace {

// Stands in for the ad service: the hooks count calls and keep the answer of the shown video in
// `pending`, so each test decides when and how the ad ends. No game clock exists by default, so a
// press goes straight on as confirmed.
class RewardedVideoButtonTest : public ::testing::Test {
 protected:
  // The hooks must be replaced before the button is added, because its Awake connects its handlers
  // through them.
  void SetUp() override {
    AdsHooks::Get().loadVideo = [this](AdsPlacement) { ++loads; };
    AdsHooks::Get().isAdLoaded = [this] { return adLoaded; };
    AdsHooks::Get().connectVideoLoaded = [this](std::function<void()> handler) {
      return loaded.Connect(std::move(handler));
    };
    AdsHooks::Get().connectVideoFailed =
        [this](std::function<void(AdsPlacement, const std::string&)> handler) {
          // The event carries the error as a string by value while the hook's handler takes a
          // reference, hence the small adapter.
          return failed.Connect(
              [handler = std::move(handler)](AdsPlacement p, std::string e) { handler(p, e); });
        };
    AdsHooks::Get().connectVideoClosed = [this](std::function<void(AdsPlacement)> handler) {
      return closed.Connect(std::move(handler));
    };
    AdsHooks::Get().showVideo = [this](AdsPlacement, std::function<void(bool)> done) {
      ++shows;
      pending = std::move(done);
    };
    object = platform::GameObject::Create("VideoButton");
    object->AddComponent<platform::Button>();
    button = object->AddComponent<RewardedVideoButton>();
    timeouts.push_back(button->OnTimeoutLoadFail.Connect([this] { ++loadTimeouts; }));
    timeouts.push_back(button->OnTimeoutOpenFail.Connect([this] { ++openTimeouts; }));
  }
  void TearDown() override {
    // The timeout connections belong to events of the button, so they are dropped before it is
    // destroyed. `object` is null when a test has already destroyed it.
    timeouts.clear();
    if (object) platform::GameObject::DestroyImmediate(object);
    ScreenBlocker::Reset();
    hooks.Restore();
  }
  // Runs the engine for `seconds` of game time.
  void Run(double seconds) {
    const double dt = 0.1;
    // Adding 0.5 rounds to the nearest whole number of steps: 1.5 seconds becomes 15 steps of 0.1.
    engine.Step(static_cast<int>(seconds / dt + 0.5), static_cast<float>(dt));
  }
  bool Blocked() const { return button->screenBlockerID() >= 0; }
  void Init() {
    button->Init(
        AdsPlacement::WelcomeBackPanel, [this] { ++madeCollectible; }, [this] { ++collected; });
  }
  void Answer(bool watched) {
    // The answer is moved out before it is called, so one shown video can be answered only once. A
    // call with no video pending fails the test.
    auto done = std::move(pending);
    pending = nullptr;
    ASSERT_TRUE(done);
    done(watched);
  }

  testing_support::HeadlessEngine engine;
  testing_support::HookSnapshot<AdsHooks> hooks;
  platform::GameObject* object = nullptr;
  RewardedVideoButton* button = nullptr;
  std::function<void(bool)> pending;
  int loads = 0, shows = 0, madeCollectible = 0, collected = 0;
  int loadTimeouts = 0, openTimeouts = 0;
  bool adLoaded = true;
  platform::Event<> loaded;
  platform::Event<AdsPlacement, std::string> failed;
  platform::Event<AdsPlacement> closed;
  std::vector<platform::Connection> timeouts;
};

TEST_F(RewardedVideoButtonTest, AFreePlacementCollectsWithoutAVideo) {
  // Init reads this hook to decide the state, so it has to be set first.
  AdsHooks::Get().canSkipPlacement = [](AdsPlacement) { return true; };
  Init();
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(loads, 0);
  button->Click();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(shows, 0);
}

// An answer of `false` must leave the button usable: the third press shows a second video, and
// only its `true` pays.
TEST_F(RewardedVideoButtonTest, OnlyAWatchedVideoMakesTheNextClickCollect) {
  Init();
  EXPECT_EQ(loads, 1);
  int pressed = 0;
  platform::Connection c = button->DatawarehouseButtonPressedUpdate.Connect([&] { ++pressed; });
  button->Click();
  button->Click();  // while the video plays: not asked for twice
  EXPECT_EQ(shows, 1);
  Answer(false);
  EXPECT_FALSE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 0);
  button->Click();
  Answer(true);
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 1);
  EXPECT_EQ(collected, 0);
  button->Click();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(shows, 2);
  // All four presses are reported, including the one ignored while the video played, because the
  // event fires before the waiting check.
  EXPECT_EQ(pressed, 4);
}

// The callback outlives the button in `pending`. It holds a handle, not a pointer, so it finds the
// button gone and does nothing.
TEST_F(RewardedVideoButtonTest, AnAnswerAfterTheButtonWentIsDropped) {
  Init();
  button->Click();
  platform::GameObject::DestroyImmediate(object);
  object = nullptr;
  Answer(true);
  EXPECT_EQ(madeCollectible, 0);
}

TEST_F(RewardedVideoButtonTest, WithNoAdLoadedAPressLoadsAndShowsOnceLoaded) {
  adLoaded = false;
  Init();
  button->Click();
  // One load comes from Init, the other from the press that found no ad ready.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(shows, 0);
  EXPECT_TRUE(Blocked());
  EXPECT_LT(button->videoLoadingFailSafeTime(), RewardedVideoButton::kNotArmed);
  loaded.Invoke();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(button->videoLoadingFailSafeTime(), RewardedVideoButton::kNotArmed);
  // Shown after a load: no open fail-safe.
  EXPECT_EQ(button->videoOpenedFailSafeTime(), RewardedVideoButton::kNotArmed);
  Answer(true);
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_FALSE(Blocked());
}

// A load that does not finish in time gives up the wait and the screen at once; a later load
// shows nothing.
TEST_F(RewardedVideoButtonTest, ALoadTimeOutReleasesTheScreenAtOnce) {
  adLoaded = false;
  Init();
  button->Click();
  ASSERT_TRUE(Blocked());
  // Stops one second short of the deadline; the next run of 1.5 seconds passes it by half a
  // second.
  Run(ServerVarsModel::rewardedVideoMaxLoadingTime - 1);
  EXPECT_EQ(loadTimeouts, 0);
  EXPECT_TRUE(Blocked());
  Run(1.5);
  EXPECT_EQ(loadTimeouts, 1);
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  // The time-out has cleared the waiting flag, so this load event finds nobody waiting.
  loaded.Invoke();
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(button->IsCollectible());
}

// The ad was ready at the press, so the open fail-safe is armed and Update pays when it runs out.
// The answer that follows belongs to the same press and passes the press check, so it is
// paidThisPress_ that stops a second payment.
TEST_F(RewardedVideoButtonTest, AShownAdThatNeverAnswersBecomesCollectibleAtTheFailSafe) {
  Init();
  button->Click();
  EXPECT_EQ(shows, 1);
  Run(ServerVarsModel::rewardedVideoFailsafeTime + 0.5);
  EXPECT_EQ(openTimeouts, 1);
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 1);
  // The late answer of that press pays nothing more.
  Answer(true);
  EXPECT_EQ(madeCollectible, 1);
}

// A display failure after a confirmed press pays once: it disarms the open fail-safe, so the
// claim the reward stands for is not made twice.
TEST_F(RewardedVideoButtonTest, ADisplayFailurePaysOnceAndDisarmsTheOpenFailSafe) {
  Init();
  button->Click();
  ASSERT_LT(button->videoOpenedFailSafeTime(), RewardedVideoButton::kNotArmed);
  failed.Invoke(AdsPlacement::WelcomeBackPanel, "no fill");
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 1);
  EXPECT_EQ(button->videoOpenedFailSafeTime(), RewardedVideoButton::kNotArmed);
  EXPECT_FALSE(Blocked());
  // The failed ad still answers, as not watched. That must neither pay nor take back the reward,
  // and running past the old deadline shows that the fail-safe is really off.
  Answer(false);
  Run(ServerVarsModel::rewardedVideoFailsafeTime + 1);
  EXPECT_EQ(openTimeouts, 0);
  EXPECT_EQ(madeCollectible, 1);
}

// The handlers compare the placement with their own. AdChest therefore changes nothing for a
// button set to WelcomeBackPanel, and the block stays until its own ad closes.
TEST_F(RewardedVideoButtonTest, EventsOfOtherPlacementsAreIgnored) {
  Init();
  button->Click();
  failed.Invoke(AdsPlacement::AdChest, "no fill");
  closed.Invoke(AdsPlacement::AdChest);
  EXPECT_FALSE(button->IsCollectible());
  EXPECT_TRUE(Blocked());
  closed.Invoke(AdsPlacement::WelcomeBackPanel);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(button->videoOpenedFailSafeTime(), RewardedVideoButton::kNotArmed);
}

// Walks the icon choices of LabelText with one button shared by all cases. Where `skip` is true
// the button is collectible, so playbackIcon plays no part in the label.
TEST_F(RewardedVideoButtonTest, TheLabelShowsIconAndState) {
  struct Case {
    const char* name;
    bool skip;
    AdsPlacement placement;
    bool disabled;
    RewardedVideoButton::ePlaybackIcon icon;
    const char* prefix;
    // Tells the two skips apart: with the same placement and `skip`, false gives the vip icon and
    // true the season pass one.
    bool seasonPass = false;
  };
  using Icon = RewardedVideoButton::ePlaybackIcon;
  const Case cases[] = {
      {"vip skip", true, AdsPlacement::AdChest, false, Icon::PLAYBACK_BLUE, "<sprite name=vip> "},
      {"season pass skip", true, AdsPlacement::AdChest, false, Icon::PLAYBACK_BLUE,
       "<sprite name=season_pass> ", true},
      {"the season pass on the fairy", true, AdsPlacement::Fairy, false, Icon::PLAYBACK_BLUE,
       "<sprite name=season_pass> ", true},
      {"fairy never vip", true, AdsPlacement::Fairy, false, Icon::PLAYBACK_BLUE, ""},
      {"disabled", false, AdsPlacement::AdChest, true, Icon::PLAYBACK_ORANGE,
       "<sprite name=video_gray> "},
      {"blue", false, AdsPlacement::AdChest, false, Icon::PLAYBACK_BLUE, "<sprite name=video> "},
      {"green", false, AdsPlacement::AdChest, false, Icon::PLAYBACK_GREEN,
       "<sprite name=video_green> "},
      {"out of table", false, AdsPlacement::AdChest, false, static_cast<Icon>(9),
       "<sprite name=video> "},
      {"none", false, AdsPlacement::AdChest, false, Icon::NONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsHooks::Get().canSkipPlacement = [skip = c.skip](AdsPlacement) { return skip; };
    AdsHooks::Get().isSeasonPassSkip = [pass = c.seasonPass] { return pass; };
    button->playbackIcon = c.icon;
    button->Init(c.placement, {}, {});
    // Set in every case, also to false, so that a disabled case does not carry over to the next.
    button->SetShowDisabled(c.disabled);
    const std::string label = button->LabelText();
    EXPECT_EQ(label.substr(0, std::string(c.prefix).size()), c.prefix);
    EXPECT_EQ(label.back(), '!');
    EXPECT_EQ(button->IsCollectible(), c.skip);
  }
}

TEST_F(RewardedVideoButtonTest, ADisabledButtonIgnoresPresses) {
  Init();
  button->SetShowDisabled(true);
  button->Click();
  EXPECT_EQ(shows, 0);
  // The disabled check comes first in Click, so such a press is not even recorded.
  EXPECT_FALSE(button->hasBeenClicked());
}

// With a game clock the press waits for the server's time; without it no ad is asked for and the
// screen is given back.
TEST_F(RewardedVideoButtonTest, AnUnconfirmedClockShowsNoAd) {
  testing_support::HookSnapshot<ZVTimeHooks> timeHooks;
  ZVTime::ServerTimeReply reply;
  // Keeps the reply instead of answering, which holds the press at the clock check until the test
  // calls it.
  ZVTimeHooks::Get().requestServerTime = [&](ZVTime::ServerTimeReply r) { reply = std::move(r); };
  platform::GameObject* clockObject = platform::GameObject::Create("Clock");
  // With a clock object present, Click asks for the server's time instead of going straight on.
  clockObject->AddComponent<ZVTime>();
  Init();
  button->Click();
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(shows, 0);
  ASSERT_TRUE(reply);
  reply(false, DateTime());
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(Blocked());
  // The refusal has ended the first press, so a new one is accepted and asks for the time again.
  button->Click();
  ASSERT_TRUE(reply);
  reply(true, ZVTime::DeviceUtcNow());
  EXPECT_EQ(shows, 1);
  // The clock is removed and its state reset here, as TearDown does neither and later tests count
  // on having no clock.
  platform::GameObject::DestroyImmediate(clockObject);
  ZVTime::ResetForTests();
  timeHooks.Restore();
}

}  // namespace
