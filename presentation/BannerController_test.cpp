/*
 * Runs the battle banners in a headless engine and reads the results back from the controller's
 * getters and the positions of the scene objects. The fixture builds the container, bars and words
 * by hand, and the tests replace the `environment` functions to set what the controller knows of
 * the game. Game time moves through `engine.RunFor`, so a test calls the controller, lets time
 * pass, then looks. The language is a static shared with the code under test and is put back after
 * a test.
 */
#include "presentation/BannerController.h"

#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"
#include "testing/HeadlessEngine.h"

namespace {

// The engine is declared before the other members, so it exists before `SetUp` creates objects and
// outlives the fixture's raw pointers.
class BannerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    banners = platform::GameObject::Create("Banners")->AddComponent<BannerController>();
    container = platform::GameObject::Create("Container");
    banners->bossTextContainer = container;
    banners->topBar = platform::GameObject::Create("TopBar", container);
    banners->botBar = platform::GameObject::Create("BotBar", container);
    banners->topText = platform::GameObject::Create("TopText", container);
    banners->botText = platform::GameObject::Create("BotText", container);
    // Starts hidden, so a container found active later was switched on by the controller.
    container->SetActive(false);
  }
  // `savedLanguage` was read while the fixture was constructed, before a test could change it.
  // Without this a later test would run in the last language set here.
  void TearDown() override { LocalizationModel::currentLanguage = savedLanguage; }
  testing_support::HeadlessEngine engine;
  Language savedLanguage = LocalizationModel::currentLanguage;
  BannerController* banners = nullptr;
  platform::GameObject* container = nullptr;
};

// The two inputs act on different things: the language picks the font family and the letter
// spacing, the boss kind picks the top font's name, the scale and the bar height. Russian takes
// the Asian fonts too, but with spacing 0 where Japanese keeps -0.07. The mini bosses show because
// the environment's defaults, 10 monsters and a skip value of 4, do not suppress them.
TEST_F(BannerControllerTest, BossTextPerLanguageAndBossKind) {
  struct Case {
    Language language;
    bool mini;
    const char* topFont;
    const char* bottomFont;
    float spacing;
    float topBarHeight;
  };
  for (Case c : {Case{Language::Russian, false, "BigBossAsian", "BattleAsian", 0, 65},
                 Case{Language::Japanese, true, "MiniBossAsian", "BattleAsian", -0.07f, 40},
                 Case{Language::French, false, "BigBoss", "Battle", -0.07f, 65},
                 Case{Language::English, true, "MiniBoss", "Battle", -0.07f, 40}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    LocalizationModel::currentLanguage = c.language;
    banners->PlayBossTextEnterAnimation(c.mini);
    const auto& text = banners->bossText();
    EXPECT_EQ(text.topFont, c.topFont);
    EXPECT_EQ(text.bottomFont, c.bottomFont);
    EXPECT_FLOAT_EQ(text.letterSpacing, c.spacing);
    EXPECT_FLOAT_EQ(text.topBarScale.y, c.topBarHeight);
    EXPECT_FLOAT_EQ(text.topScale, c.mini ? 1.5f : 3.0f);
    EXPECT_TRUE(container->activeSelf());
  }
}

TEST_F(BannerControllerTest, TheBarsSlideInDriftAndOutAndASecondBossRestarts) {
  banners->PlayBossTextEnterAnimation(false);
  EXPECT_FLOAT_EQ(banners->topBar->transform()->position().x, -20);
  // Just past the half second of the entry, so the bars have barely begun to drift and stand close
  // to the middle.
  engine.RunFor(0.52);
  EXPECT_NEAR(banners->topBar->transform()->position().x, -0.25f, 0.05f);
  EXPECT_NEAR(banners->botBar->transform()->position().x, 0.25f, 0.05f);
  EXPECT_NEAR(banners->topText->transform()->position().x, -0.25f, 0.05f) << "on its bar";
  EXPECT_NEAR(banners->botText->transform()->position().x, 0.25f, 0.05f);
  banners->PlayBossTextEnterAnimation(false);  // from the entry again
  EXPECT_FLOAT_EQ(banners->topBar->transform()->position().x, -20);
  // The header's three animation constants, 0.5, 3 and 0.5, add up to 4, so 4.1 seconds from the
  // restart lie just past the exit.
  engine.RunFor(4.1);
  EXPECT_FALSE(banners->isBossTextRunning());
  EXPECT_FLOAT_EQ(banners->topBar->transform()->position().x, 20);
  EXPECT_TRUE(container->activeSelf()) << "shown, bars off screen, until stopped";
  EXPECT_FLOAT_EQ(banners->topText->transform()->position().x, 20) << "the words leave too";
  EXPECT_FLOAT_EQ(banners->botText->transform()->position().x, -20);
  banners->StopBossTextAnim();
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(BannerControllerTest, MiniBossTextIsSkippedWhenTheServerSaysSoAndTheOptionHidesAll) {
  // Equal values, 10 and 10, are enough to suppress the mini boss text.
  banners->environment.skipMiniBossTextSpawns = [] { return 10; };
  banners->environment.monstersPerStage = [] { return 10; };
  banners->PlayBossTextEnterAnimation(true);
  EXPECT_FALSE(container->activeSelf());
  banners->PlayBossTextEnterAnimation(false);  // a boss on a multiple of 5 still shows
  EXPECT_TRUE(container->activeSelf());
  // The full boss text left the container active, so it is hidden again before the option is
  // tried.
  banners->StopBossTextAnim();
  banners->environment.isBossTextOff = [] { return true; };
  banners->PlayBossTextEnterAnimation(false);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(BannerControllerTest, TheBestStageBannerShowsOncePerRunAfterAPrestigeAndIsSaved) {
  bool prestiged = false;
  // Captures by reference: flipping the local later changes what the controller is told, without a
  // new function.
  banners->environment.hasPrestiged = [&] { return prestiged; };
  banners->environment.maxStage = [] { return 125; };
  banners->OnMaxStageChanged();
  EXPECT_EQ(banners->maxStageBanner(), nullptr) << "not before the first prestige";
  prestiged = true;
  banners->OnMaxStageChanged();
  platform::GameObject* banner = banners->maxStageBanner();
  ASSERT_NE(banner, nullptr);
  banners->OnMaxStageChanged();
  EXPECT_EQ(banners->maxStageBanner(), banner) << "once per run";
  auto* label = banner->transform()->Find("Text")->gameObject()->GetComponent<platform::Label>();
  // Checks the stage number and the space before it, and leaves the wording in front free.
  EXPECT_TRUE(label->text().ends_with(" 125")) << label->text();
  // It slides in from the left, stays, slides out to the right and goes.
  EXPECT_LT(banner->transform()->localPosition().x, -10);
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(banner->transform()->localPosition().x, 0);
  engine.RunFor(3.5);
  EXPECT_EQ(banners->maxStageBanner(), nullptr) << "gone after its slide out";

  SaveDict<ISavableGlobal> dict;
  // Saved while the flag is true. The prestige then clears it, so the true value seen after
  // loading can have come only from the dictionary.
  banners->SaveToSaveDict(dict);
  banners->OnPrestige();
  EXPECT_FALSE(banners->hasShownMaxStageAnim);
  banners->LoadFromSaveDict(dict);
  EXPECT_TRUE(banners->hasShownMaxStageAnim);
  // The load has just set the flag again, and it would hold the banner back without this second
  // prestige.
  banners->OnPrestige();
  banners->OnMaxStageChanged();
  EXPECT_NE(banners->maxStageBanner(), nullptr) << "again after the next prestige";
}

// A power change just sets a pending flag, and the end of a reward animation uses it up. Two
// changes before one animation therefore give one banner, and a further animation leaves that same
// object in place.
TEST_F(BannerControllerTest, CraftingPowerAndCardUpgradeBannersShowOnce) {
  banners->environment.craftingPower = [] { return 12; };
  banners->OnRewardAnimationEnded();
  EXPECT_EQ(banners->craftingBanner(), nullptr) << "no power changed";
  banners->OnCraftingPowerChanged();
  banners->OnCraftingPowerChanged();
  EXPECT_EQ(banners->craftingBanner(), nullptr) << "it waits for the reward animation";
  banners->OnRewardAnimationEnded();
  platform::GameObject* crafting = banners->craftingBanner();
  ASSERT_NE(crafting, nullptr);
  banners->OnRewardAnimationEnded();
  EXPECT_EQ(banners->craftingBanner(), crafting) << "two changes, one banner";

  banners->OnRaidCardLevelUp(0, 1);
  EXPECT_EQ(banners->raidCardBanner(), nullptr) << "a new card is no upgrade";
  banners->OnRaidCardLevelUp(1, 2);
  EXPECT_NE(banners->raidCardBanner(), nullptr);
}

}  // namespace
