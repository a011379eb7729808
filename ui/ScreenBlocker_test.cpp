/*
 * Drives the blocker through its static calls while an engine clock advances by hand, then reads
 * back the layers, the id sets and the raised delegates. Each test starts with no ids held and a
 * blocker built from the registered prefab. The timing tests stop just before and just after a
 * limit, so both a step that comes too early and one that comes too late fail. The later tests run
 * the theme banner and the prestige flash the same way, and the last one sends real raycasts
 * through the layers.
 */
#include "ui/ScreenBlocker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/AlertPanelScript.h"
#include "ui/UiTestFixture.h"

namespace {

class ScreenBlockerTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    // The id sets and the counter are static and outlive the blocker object, so ids held by one
    // test would otherwise show up in the next. With the counter back at 0 the first Add returns
    // 1, which the first test relies on.
    ScreenBlocker::clearBlockers.clear();
    ScreenBlocker::dimBlockers.clear();
    ScreenBlocker::counter = 0;
    platform::Templates::Instantiate("Prefabs/ScreenBlocker");
    blocker = ScreenBlocker::instance();
    ASSERT_NE(blocker, nullptr);
    showing = ScreenBlocker::DimBlockerShowingDelegate.Connect([this] { ++shows; });
    hidden = ScreenBlocker::DimBlockerHiddenDelegate.Connect([this] { ++hides; });
    engine.Step();
  }
  // Separate from IsDimLayerOn: the layer can be on and catching touches while its alpha is still
  // 0.
  float DimAlpha() const { return blocker->dimBlocker->color.a; }
  // An id sits in the dim or the clear set according to how it was added, so both are searched.
  bool Held(int id) const {
    return ScreenBlocker::dimBlockers.count(id) + ScreenBlocker::clearBlockers.count(id) > 0;
  }

  // Invoking this event resets the blocker without a direct call to Reset.
  platform::Event<>& gameReset = LoadChain::GameReset();
  ScreenBlocker* blocker = nullptr;
  int shows = 0, hides = 0;
  platform::Connection showing, hidden;
};

TEST_F(ScreenBlockerTest, DimLayerStaysUntilTheLastDimBlockGoes) {
  int a = ScreenBlocker::Add();
  int b = ScreenBlocker::Add();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(blocker->IsDimLayerOn());
  EXPECT_FALSE(blocker->IsClearLayerOn());
  ScreenBlocker::Remove(a);
  EXPECT_TRUE(blocker->IsDimLayerOn());
  EXPECT_TRUE(blocker->spinner->gameObject()->activeSelf());
  // The second block still holds the layer, so the first removal must not raise the hidden event.
  EXPECT_EQ(hides, 0);
  ScreenBlocker::Remove(b);
  EXPECT_FALSE(blocker->IsDimLayerOn());
  EXPECT_FALSE(blocker->spinner->gameObject()->activeSelf());
  EXPECT_EQ(hides, 1);
  ScreenBlocker::Remove(b);  // twice is harmless
  EXPECT_EQ(hides, 1);
}

TEST_F(ScreenBlockerTest, DimLayerDarkensOnlyAfterItsDelay) {
  int id = ScreenBlocker::Add(true, 0.5f);
  EXPECT_FLOAT_EQ(DimAlpha(), 0);
  // The two runs end at 0.45 s and 0.55 s, either side of the 0.5 s delay.
  engine.RunFor(0.45);
  EXPECT_FLOAT_EQ(DimAlpha(), 0);
  EXPECT_EQ(shows, 0);
  engine.RunFor(0.1);
  EXPECT_FLOAT_EQ(DimAlpha(), ScreenBlocker::kDimAlpha);
  EXPECT_FLOAT_EQ(blocker->spinner->color.a, 1);
  EXPECT_EQ(shows, 1);
  ScreenBlocker::Remove(id);
}

TEST_F(ScreenBlockerTest, QuickRemovalNeverDarkens) {
  int id = ScreenBlocker::Add(true, 0.5f);
  engine.RunFor(0.3);
  ScreenBlocker::Remove(id);
  // This takes the clock to 1.3 s, well past the 0.5 s delay, so a darkening left pending by
  // Remove would be counted in shows.
  engine.RunFor(1.0);
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(blocker->IsDimLayerOn());
}

TEST_F(ScreenBlockerTest, DefaultBlockExpiresAfterThirtySeconds) {
  int id = ScreenBlocker::Add();
  // The runs stop at 29.9 s and 30.1 s, around the default time-out.
  engine.RunFor(29.9, 0.1);
  EXPECT_TRUE(Held(id));
  engine.RunFor(0.2, 0.1);
  EXPECT_FALSE(Held(id));
  EXPECT_FALSE(blocker->IsDimLayerOn());
  EXPECT_EQ(hides, 1);
}

TEST_F(ScreenBlockerTest, BlocksWithoutAPositiveDurationNeverExpire) {
  // Zero and a negative duration are both tried, as either means no expiry; 100 s is more than
  // three default time-outs.
  for (float duration : {0.0f, -1.0f}) {
    int id = ScreenBlocker::Add(duration, false, 0.5f);
    engine.RunFor(100, 1.0);
    EXPECT_TRUE(Held(id)) << duration;
    ScreenBlocker::Remove(id);
  }
}

TEST_F(ScreenBlockerTest, ClearBlockUnderADimBlockComesOnWhenTheDimOneGoes) {
  int dim = ScreenBlocker::Add(true, 0.5f);
  // The clear id is held from here on, but its layer stays off as long as the dim one is on.
  int clear = ScreenBlocker::Add(false, 0.5f);
  EXPECT_FALSE(blocker->IsClearLayerOn());
  ScreenBlocker::Remove(dim);
  EXPECT_TRUE(blocker->IsClearLayerOn());
  ScreenBlocker::Remove(clear);
  EXPECT_FALSE(blocker->IsClearLayerOn());
  EXPECT_EQ(hides, 1);  // only the dim block's removal
}

TEST_F(ScreenBlockerTest, ResetDropsEverythingAndAlwaysRaisesHidden) {
  // Nothing is held yet, and the event is still raised. The later reset drops two blocks but adds
  // just one, so the count follows resets and not blocks.
  ScreenBlocker::Reset();
  EXPECT_EQ(hides, 1);
  ScreenBlocker::Add(true, 0.5f);
  ScreenBlocker::Add(false, 0.5f);
  // Moves the blocker away first, so that the height check at the end proves the reset put it
  // back.
  ScreenBlocker::SetPosition({0, -100, 0});
  gameReset.Invoke();
  EXPECT_EQ(hides, 2);
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_TRUE(ScreenBlocker::clearBlockers.empty());
  EXPECT_FALSE(blocker->IsDimLayerOn());
  EXPECT_FALSE(blocker->IsClearLayerOn());
  EXPECT_FLOAT_EQ(blocker->transform()->position().y, blocker->OriginalPosition().y);
}

TEST_F(ScreenBlockerTest, IdsStayUniqueAcrossAResetSoOldBlocksCannotReleaseNewOnes) {
  // The short block gets 5 s and the fresh one the default 30 s, so after the 6 s run only the old
  // expiry has come due.
  int old = ScreenBlocker::Add(5, true, 0.5f);
  ScreenBlocker::Reset();
  int fresh = ScreenBlocker::Add();
  EXPECT_NE(fresh, old);
  engine.RunFor(6, 0.1);  // the old block's expiry passes
  EXPECT_TRUE(Held(fresh));
  ScreenBlocker::Remove(old);  // a late callback of the old request
  EXPECT_TRUE(Held(fresh));
  EXPECT_TRUE(blocker->IsDimLayerOn());
}

TEST_F(ScreenBlockerTest, ThemeColoursAndTheBannerTimeline) {
  // Canyon shares black with names that have no colour, so black alone does not tell an unknown
  // theme.
  EXPECT_EQ(ScreenBlocker::ThemeColor("Canyon"), platform::Color::Black());
  EXPECT_EQ(ScreenBlocker::ThemeColor("ChallengeTournament"), platform::Color::Black());
  platform::Color cyber = ScreenBlocker::ThemeColor("Cybertown");
  EXPECT_FLOAT_EQ(cyber.g, 160 / 255.0f);
  int started = 0, ended = 0;
  bool swapped = false;
  auto s = ScreenBlocker::ThemeChangeStartedDelegate.Connect([&] { ++started; });
  auto e = ScreenBlocker::ThemeChangeEndedDelegate.Connect([&] { ++ended; });
  // The callback runs between roughly 0.7 s and 0.85 s, while the banner is still up; the ended
  // event follows by about 1.45 s, when the banner and the white layer are both off.
  ScreenBlocker::PlayThemeChangeAnimation("Canyon", [&] { swapped = true; });
  engine.Step();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(blocker->themeGO->activeSelf());
  EXPECT_EQ(blocker->themeBar->color, platform::Color::Black());
  engine.RunFor(0.7);
  EXPECT_FALSE(swapped);
  engine.RunFor(0.15);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(ended, 0);
  engine.RunFor(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(blocker->themeGO->activeSelf());
  EXPECT_FALSE(blocker->whiteBlocker->gameObject()->activeSelf());
}

// The icons' sheet as the game loads it: a closed collection, which refuses frames it lacks.
class ScreenBlockerIconTest : public ScreenBlockerTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp: building the prefab there already takes the banner's icon,
    // frame and flash from this collection.
    platform::SpriteCollection::Register(
        "StageTransitionCollection",
        {"Cybertown", "Canyon", "EnchantedForest", "ThemeIconFrame", "ThemeIconFlash"});
    ScreenBlockerTest::SetUp();
  }
};

TEST_F(ScreenBlockerIconTest, TheBannerShowsTheThemesIconInItsFrameAndHidesAnUnknownOne) {
  struct Case {
    const char* theme;
    bool shown;
  };
  // The unknown theme sits between known ones, so the last case also proves that an icon hidden
  // once is shown again.
  const Case cases[] = {{"Cybertown", true}, {"Canyon", true}, {"Nowhere", false},
                        {"EnchantedForest", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    // An empty callback is passed, so the banner also has to run to its end without one.
    ScreenBlocker::PlayThemeChangeAnimation(c.theme, {});
    engine.Step();
    platform::Sprite* icon = blocker->themeIcon.Get();
    ASSERT_NE(icon, nullptr);
    // An icon is hidden by alpha, not by switching its object off.
    EXPECT_EQ(icon->color.a, c.shown ? 1.0f : 0.0f);
    if (c.shown) {
      EXPECT_EQ(icon->spriteName(), c.theme);
    }
    // The frame and the flash ride on the icon, so they turn and slide with it.
    EXPECT_EQ(blocker->themeIconBack->transform()->parent(), icon->transform());
    EXPECT_EQ(blocker->themeIconFront->transform()->parent(), icon->transform());
    EXPECT_EQ(blocker->themeIconBack->spriteName(), "ThemeIconFrame");
    // Outlasts the whole banner, so the next theme starts from a banner that is off.
    engine.RunFor(1.5);
    EXPECT_FALSE(blocker->themeGO->activeSelf());
  }
}

TEST_F(ScreenBlockerTest, ABannerStartedDuringAnotherLeavesTheFirstOnesCompletion) {
  std::vector<std::string> completed;
  int ended = 0;
  auto e = ScreenBlocker::ThemeChangeEndedDelegate.Connect([&] { ++ended; });
  ScreenBlocker::PlayThemeChangeAnimation("Cybertown", [&] { completed.push_back("Cybertown"); });
  // The second banner starts at 0.3 s, before the first has reached its callback. Both callbacks
  // must still run, in the order they were started, and each banner raises its own ended event.
  engine.RunFor(0.3);
  ScreenBlocker::PlayThemeChangeAnimation("Moonlight", [&] { completed.push_back("Moonlight"); });
  engine.RunFor(2);
  EXPECT_EQ(completed, (std::vector<std::string>{"Cybertown", "Moonlight"}));
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(blocker->themeGO->activeSelf());
  EXPECT_FALSE(blocker->whiteBlocker->gameObject()->activeSelf());
}

TEST_F(ScreenBlockerTest, PrestigeFlashWaitsTurnsWhiteAndClears) {
  ScreenBlocker::DoPrestigeAnimation();
  // The checks fall at 3.2 s (layer on but still transparent), 3.9 s (fully white) and 5.5 s (off
  // again).
  engine.RunFor(3.2);
  platform::Sprite* white = blocker->whiteBlocker.Get();
  EXPECT_TRUE(white->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(white->color.a, 0);
  engine.RunFor(0.7);
  EXPECT_FLOAT_EQ(white->color.a, 1);
  engine.RunFor(1.6);
  EXPECT_FALSE(white->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(ScreenBlockerTest, HeldBlocksCatchTouchesInFrontOfPanels) {
  auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
  // At z -100 the camera stands in front of the blocker's -90, so the layers lie ahead of it.
  camera->transform()->SetPosition({0, 0, -100});
  MakeModel();
  AlertPanelScript* alert = model->CreateAlertPanel("T", "D");
  engine.RunFor(0.5);
  platform::Vector3 at = camera->WorldToScreenPoint(alert->yesButton->transform()->position());
  platform::Vector2 yes{at.x, at.y};
  // Without a block the ray reaches the button, which shows that the later hits change because of
  // the blocker.
  EXPECT_EQ(platform::UiEventSystem::Raycast(yes), alert->yesButton.Get());
  for (bool dim : {false, true}) {
    // No frame runs between Add and the raycast, so the dim layer has to catch touches at once,
    // while it is still transparent.
    int id = ScreenBlocker::Add(dim, 0.5f);
    platform::Selectable* hit = platform::UiEventSystem::Raycast(yes);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetComponentInParent<ScreenBlocker>(), blocker) << dim;
    ScreenBlocker::Remove(id);
  }
  EXPECT_EQ(platform::UiEventSystem::Raycast(yes), alert->yesButton.Get());
}

}  // namespace
