// The sword master row: its buy button's states for a wallet and a buy amount, the purchase it
// makes, and the animations and badge it runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreensTestFixture.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "testing/HookSnapshot.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/IncrementCounter.h"
#include "ui/RichTextLabel.h"

namespace {

// Builds the row under a bare Content object on top of the base fixture's player. The tests change
// gold, buy amount or level and then read the outcome back from the row's own sprite and texts, so
// the model's state and what is drawn are checked separately.
class SwordMasterRowTest : public screens_test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    root = platform::GameObject::Create("Content");
    row = BuildZezadEvudizListItem(root, 0, nullptr);
  }
  void TearDown() override {
    // The row goes first, while everything the base fixture set up still stands: it listens to the
    // player's events until it is destroyed.
    platform::GameObject::DestroyImmediate(root);
    ScreensFixture::TearDown();
  }
  std::string Sprite() const { return row->buttonSprite->spriteName(); }
  std::string Prompt() const { return row->buttonPromptText->GetText(); }
  std::string Cost() const { return row->buttonCostText->GetText(); }

  platform::GameObject* root = nullptr;
  ZezadEvudizListItemScript* row = nullptr;
};

TEST_F(SwordMasterRowTest, TheBuyButtonShowsWhetherTheOfferedLevelsAreAffordable) {
  // From level 1 one level is offered at 6 gold (5.375, rounded up for the display).
  struct Case {
    const char* name;
    double gold;
    UpgradeAmount option;
    bool affordable;
  };
  // The cost is 6. With 5.999 gold a plain comparison fails, but rounding to 2 digits gives 6.00
  // and the button counts as affordable; 5.9 stays 5.9 and does not.
  const Case cases[] = {
      {"plenty for one level", 100, UpgradeAmount::Upgrade1, true},
      {"no gold", 0, UpgradeAmount::Upgrade1, false},
      {"a hair under, equal once rounded to 2 digits", 5.999, UpgradeAmount::Upgrade1, true},
      {"clearly under", 5.9, UpgradeAmount::Upgrade1, false},
      {"ten levels offered and paid for", 1e6, UpgradeAmount::Upgrade10, true},
      // Broke with x10 selected: the model offers one level, which is still unaffordable.
      {"ten selected, broke", 1, UpgradeAmount::Upgrade10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOption(c.option);
    SetGold(c.gold);
    // Called directly after the option and the gold are set, so these checks need no deferred
    // refresh or engine step.
    row->FormatBuyButton();
    EXPECT_EQ(row->IsAffordable(), c.affordable);
    EXPECT_EQ(Sprite(), c.affordable ? "buttonOrangeBig" : "grayButtonBig");
    // The expected cost comes from the model's current offer, so one check serves one level, ten
    // levels and the case where ten are selected but one is offered. The cost is shown on a grey
    // button too.
    EXPECT_EQ(Cost(), std::string(ZVConst::TEXT_SPRITE_COIN()) +
                          ZVTool::ShowDoubleInShortString(player->levels().upgradeCost));
  }
}

TEST_F(SwordMasterRowTest, ThePromptNamesTheLevelsTheModelSettledOn) {
  struct Case {
    const char* name;
    UpgradeAmount option;
    double gold;
    std::string levels;  // empty: the plain level-up text
  };
  SetGold(1e6);
  const Case cases[] = {
      {"one", UpgradeAmount::Upgrade1, 1e6, ""},
      {"ten", UpgradeAmount::Upgrade10, 1e6, "x10"},
      {"hundred", UpgradeAmount::Upgrade100, 1e9, "x100"},
      // Neither 1000 levels nor the maximum fit in a million: what the gold buys is offered.
      {"thousand", UpgradeAmount::Upgrade1000, 1e6, "settled"},
      {"maximum", UpgradeAmount::UpgradeMax, 1e6, "settled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOption(c.option);
    SetGold(c.gold);
    row->FormatBuyButton();
    // The damage gain is the prompt's second line, whatever number of levels stands on the first.
    const std::string damage =
        "\n+" + ZVTool::ShowDoubleInShortString(player->levels().upgradeDamage) + " DPS";
    if (c.levels.empty()) {
      EXPECT_EQ(Prompt(), "Level Up" + damage);
    } else {
      // "settled" is a marker, not a text on the button: it is replaced by the count the model
      // arrived at, while x10 and x100 are compared literally.
      const std::string levels =
          c.levels == "settled" ? "x" + std::to_string(player->levels().upgradeLevel) : c.levels;
      EXPECT_EQ(Prompt(), "Level Up " + levels + damage);
    }
  }
  // The gold is still the last case's million. The bounds pin the settled count between 11 and
  // 999; without them the marker cases would pass with any count the model gave.
  SetOption(UpgradeAmount::UpgradeMax);
  EXPECT_GT(player->levels().upgradeLevel, 10);
  EXPECT_LT(player->levels().upgradeLevel, 1000);
}

TEST_F(SwordMasterRowTest, TheLevelUpButtonSpendsGoldAndRaisesTheLevel) {
  SetGold(100);
  row->FormatBuyButton();
  // Price of one level starting from level 1, read before the click because the purchase moves the
  // level and with it the next price.
  const ZVDouble cost = player->levels().GetUpgradeCost(1, 1);
  row->buyButton->Click();
  EXPECT_EQ(player->levels().level, 2);
  EXPECT_NEAR(static_cast<double>(player->wallet().gold), 100 - static_cast<double>(cost), 1e-9);
  // Exactly one sound: a successful purchase must not play the tap sound as well.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds.back(), "Upgrade");
  // The level stands inside colour markup. Matching from the closing bracket of the opening tag
  // keeps levels such as 12 or 20 from passing as 2.
  EXPECT_NE(row->levelText->GetText().find(">2</color>"), std::string::npos);
  EXPECT_TRUE(row->IsBlinking());

  // Ten at once, paid for in one spend of exactly their price.
  SetOption(UpgradeAmount::Upgrade10);
  const ZVDouble before = player->wallet().gold;
  // Ten levels counted from level 2, which is why the level ends at 12.
  const ZVDouble ten = player->levels().GetUpgradeCost(2, 10);
  row->buyButton->Click();
  EXPECT_EQ(player->levels().level, 12);
  EXPECT_NEAR(static_cast<double>(player->wallet().gold), static_cast<double>(before - ten), 1e-9);
}

// 3 gold is below the cost of 6 even after rounding. The press still answers with a sound, but
// level, gold and blink stay untouched; the gold is compared exactly because nothing may have been
// subtracted from it.
TEST_F(SwordMasterRowTest, AnUnaffordablePressOnlyTaps) {
  SetGold(3);
  row->buyButton->Click();
  EXPECT_EQ(player->levels().level, 1);
  EXPECT_EQ(player->wallet().gold, ZVDouble(3));
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds.back(), "TapButton1");
  EXPECT_FALSE(row->IsBlinking());
}

TEST_F(SwordMasterRowTest, TheButtonFollowsGoldChangesThatArriveLater) {
  SetGold(0);
  row->FullInit();
  EXPECT_EQ(Sprite(), "grayButtonBig");
  // The row is not told to format itself here. The new gold has to reach it through the player's
  // deferred refresh and an engine step, and 50 covers the cost of 6.
  player->wallet().AddGold(ZVDouble(50));
  player->RunDeferredRefresh(0.016f);
  engine_.Step();
  EXPECT_EQ(Sprite(), "buttonOrangeBig");
}

TEST_F(SwordMasterRowTest, ASecondLevelUpRestartsTheBlinkAndASmallImprovementStartsNothing) {
  SetGold(1000);
  row->buyButton->Click();
  // The first blink's handle is kept to show that the second purchase stops that routine and
  // starts another, rather than leaving two running on the same sprite.
  const platform::RoutineHandle first = row->blinkBGAnim;
  engine_.Step(3);
  row->buyButton->Click();
  EXPECT_NE(row->blinkBGAnim, first);
  EXPECT_FALSE(row->IsRoutineRunning(first));
  EXPECT_TRUE(row->IsBlinking());
  // Long enough for the restarted blink to run out; it must leave its sprite fully transparent.
  engine_.RunFor(0.6);
  EXPECT_FALSE(row->IsBlinking());
  EXPECT_EQ(row->blinkSprite->GetColor().a, 0);

  // The handler is called directly with totals on either side of its threshold: 1.0 starts
  // nothing, 2.0 starts the animation, which hides its container again when it ends.
  row->ImprovementChangedHandler(1.0);
  EXPECT_FALSE(row->IsImprovementAnimating());
  row->ImprovementChangedHandler(2.0);
  EXPECT_TRUE(row->IsImprovementAnimating());
  engine_.RunFor(1.8);
  EXPECT_FALSE(row->IsImprovementAnimating());
  EXPECT_FALSE(row->improvementContainer->activeSelf());
}

TEST_F(SwordMasterRowTest, TheBadgeStaysHiddenInAChallengeTournament) {
  // With unseen cosmetics reported throughout, the tournament flag is the only thing that changes
  // between the two updates, so it alone accounts for the badge disappearing.
  PlayerScreensHooks::Get().hasNewCosmetics = [] { return true; };
  row->UpdateNewIcon();
  EXPECT_TRUE(row->newIcon->activeSelf());
  player_test::g_challenge = true;
  row->UpdateNewIcon();
  EXPECT_FALSE(row->newIcon->activeSelf());
}

// The portrait with the profile's answers stood in by the test: the avatar (a picture of the
// profile's collection, which the row shows from the HUD's), its increment badge
// and the frame, at the full initialisation and on each change.
class SwordMasterPortraitTest : public screens_test::ScreensFixture {
 protected:
  // The hooks are in place before the row is built, because the row connects to the three change
  // events while it is being built. The lambdas read the fixture's fields at each call, so a test
  // only has to change a field before the next initialisation.
  void SetUp() override {
    ScreensFixture::SetUp();
    PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
    hooks.currentAvatar = [this] { return avatar; };
    hooks.currentAvatarIncrementCount = [this] { return count; };
    hooks.equippedAvatarFrame = [this] { return frame; };
    // Avatar 7 is the only one with a picture. An empty name makes the row keep the picture it was
    // built with.
    hooks.avatarSpriteString = [](int id) {
      return id == 7 ? std::string("Avatar2") : std::string();
    };
    // Records the target sprite and the frame instead of drawing, so the tests can count the
    // calls.
    hooks.setAvatarFrameSprite = [this](platform::Sprite* sprite, int f) {
      drawn.emplace_back(sprite, f);
    };
    hooks.connectAvatarChanged = [this](std::function<void(int)> h) {
      return avatarChanged.Connect(std::move(h));
    };
    hooks.connectAvatarIncrementCountChanged = [this](std::function<void(int, int)> h) {
      return countChanged.Connect(std::move(h));
    };
    hooks.connectEquippedAvatarFrameChanged = [this](std::function<void(int)> h) {
      return frameChanged.Connect(std::move(h));
    };
    // Avatar 7 is collected several times and wears a red badge.
    AvatarBadgeHooks::Get().incrementColor = [](int id) {
      return id == 7 ? platform::Color{1, 0, 0, 1} : platform::Color::Clear();
    };
    root = platform::GameObject::Create("Content");
    row = BuildZezadEvudizListItem(root, 0, nullptr);
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(root);
    // Puts the badge hooks back after the row that uses them is gone.
    badgeHooks_.Restore();
    ScreensFixture::TearDown();
  }
  std::string Portrait() const { return row->avatarSprite->spriteName(); }
  bool BadgeShown() const { return row->incrementCounter->gameObject()->activeSelf(); }
  // One axis is enough: both holder scales have equal x and y.
  float HolderScale() const { return row->avatarHolder->transform()->localScale().x; }

  int avatar = 0, count = 0, frame = 0;
  std::vector<std::pair<platform::Sprite*, int>> drawn;
  platform::Event<int> avatarChanged;
  platform::Event<int, int> countChanged;
  platform::Event<int> frameChanged;
  platform::GameObject* root = nullptr;
  ZezadEvudizListItemScript* row = nullptr;

 private:
  // As a member it exists before SetUp replaces the colour hook, which lets TearDown restore the
  // earlier hooks.
  testing_support::HookSnapshot<AvatarBadgeHooks> badgeHooks_;
};

TEST_F(SwordMasterPortraitTest, TheFullInitialisationShowsTheCurrentAvatarBadgeAndFrame) {
  // Taken while the avatar is still 0, so this is the row's own picture.
  const std::string plain = Portrait();
  struct Case {
    const char* name;
    int avatar, count, frame;
    std::string portrait;  // empty: the row's own picture
    bool badge;
    float holderScale;
  };
  // The order matters: the unframed case follows the framed one, so the holder must grow back from
  // 0.8 to 1 and the badge must be hidden again, though avatar 7 still has a badge colour.
  const Case cases[] = {
      {"no profile yet", 0, 0, 0, "", false, row->noFrameAvatarHolderScale.x},
      {"a framed avatar collected three times", 7, 3, 4, "Avatar2", true,
       row->withFrameAvatarHolderScale.x},
      {"collected once more without a frame", 7, 0, 0, "Avatar2", false,
       row->noFrameAvatarHolderScale.x},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    avatar = c.avatar;
    count = c.count;
    frame = c.frame;
    // Cleared before each initialisation so that the size check below means one frame call per
    // FullInit, including for frame 0.
    drawn.clear();
    row->FullInit();
    EXPECT_EQ(Portrait(), c.portrait.empty() ? plain : c.portrait);
    EXPECT_EQ(BadgeShown(), c.badge);
    EXPECT_FLOAT_EQ(HolderScale(), c.holderScale);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, row->avatarFrameSprite.Get());
    EXPECT_EQ(drawn[0].second, c.frame);
  }
  row->SetIncrementCounter(7, 3);
  EXPECT_EQ(row->incrementCounter->incrementCounterText->GetText(), "3");
}

TEST_F(SwordMasterPortraitTest, ThePortraitFollowsTheProfilesChangesUntilTheRowGoes) {
  // No FullInit is called in this test: each event alone must update its part of the portrait.
  avatarChanged.Invoke(7);
  EXPECT_EQ(Portrait(), "Avatar2");
  countChanged.Invoke(7, 2);
  EXPECT_TRUE(BadgeShown());
  // A count of zero hides the badge again.
  countChanged.Invoke(7, 0);
  EXPECT_FALSE(BadgeShown());
  frameChanged.Invoke(2);
  EXPECT_FLOAT_EQ(HolderScale(), row->withFrameAvatarHolderScale.x);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().second, 2);
  // Destroying the row must release its connections to the events, which outlive it here. A new
  // Content object takes its place because TearDown destroys root again.
  platform::GameObject::DestroyImmediate(root);
  root = platform::GameObject::Create("Content");
  // Handler counts cannot be negative, so a sum of zero means that none of the three events still
  // has a handler.
  EXPECT_EQ(avatarChanged.HandlerCount() + countChanged.HandlerCount() +
                frameChanged.HandlerCount(),
            0);
}

}  // namespace
