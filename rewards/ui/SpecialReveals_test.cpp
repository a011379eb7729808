// The reveals with a sequence of their own: the pet unlock, the title, the Gorak card board and
// the raid level rise, with their owners filled through the reveal hooks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/Transform.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "player/model/PlayerHooks.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "rewards/ui/DiamondRewardedPanelScript.h"
#include "rewards/ui/GorakCardRewardPS.h"
#include "rewards/ui/PetUnlockRewardPS.h"
#include "rewards/ui/RaidXPLevelUpRewardScreenScript.h"
#include "rewards/ui/RevealTestFixture.h"
#include "rewards/ui/TitleRewardPS.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "testing/LogCapture.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using reveal_test::RevealTest;
using T = RewardAnimationType;

// Queues one record on the reward screen and hands back its reveal as the concrete type, so a test
// can drive the fields and taps of that reveal directly.
class SpecialRevealTest : public RevealTest {
 protected:
  // Gives null when no screen opened, when the screen has no reward slot, or when the reveal in
  // the first slot is of another type. The tests therefore assert on the pointer before they use
  // it.
  template <typename PS>
  PS* Show(RewardAnimationInfoPtr record, std::function<void()> end = {}) {
    Queue({std::move(record)}, std::move(end));
    MultiAnimationScreen* screen = Current();
    if (!screen || screen->rewardPSSlots.empty()) return nullptr;
    return dynamic_cast<PS*>(screen->rewardPSSlots[0].Get());
  }
};

TEST_F(SpecialRevealTest, APetUnlockRevealsByItselfAboutTwoSecondsIn) {
  auto* ps = Show<PetUnlockRewardPS>(
      std::make_shared<PetRewardAnimationInfo>("Pet2", 1, true, true, nullptr));
  ASSERT_NE(ps, nullptr);
  int revealed = 0;
  ps->RevealRewardDelegate.ConnectForever([&] { ++revealed; });
  ps->DarkScreenClickedHandler();  // no skipping by default
  // The two runs bracket the automatic reveal: nothing has happened at 1.9 s, and by 1.9 + 0.3 =
  // 2.2 s it has fired exactly once, the earlier tap having changed nothing.
  engine_.RunFor(1.9);
  EXPECT_EQ(revealed, 0);
  engine_.RunFor(0.3);
  EXPECT_EQ(revealed, 1);
  // The reveal swaps the two: the details come on and the egg cover goes off.
  EXPECT_TRUE(ps->petDetailsGroup->activeSelf());
  EXPECT_FALSE(ps->eggCover->gameObject()->activeSelf());
}

TEST_F(SpecialRevealTest, APetTapSkipsTheEggOnlyWhereAllowed) {
  struct Case {
    const char* name;
    // The last flag is the expected outcome: a tap skips when canSkip is set, or when
    // canSkipEndgame is set and the pet is an endgame one.
    bool canSkip, canSkipEndgame, endgamePet, skips;
  } cases[] = {
      {"no skipping", false, false, false, false},
      {"every pet", true, false, false, true},
      {"endgame pet", false, true, true, true},
      {"ordinary pet with the endgame rule", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers the same for whatever pet is asked about, so that between the cases only the endgame
    // flag and the two skip settings differ.
    RewardRevealHooks::Get().petInfo = [&](const std::string&) {
      RewardRevealHooks::Pet pet;
      pet.endgame = c.endgamePet;
      return std::optional<RewardRevealHooks::Pet>(pet);
    };
    auto* ps = Show<PetUnlockRewardPS>(
        std::make_shared<PetRewardAnimationInfo>("Pet2", 1, true, true, nullptr));
    ASSERT_NE(ps, nullptr);
    // Set on the live reveal before the tap, in place of the values it was built with.
    ps->canClickSkip = c.canSkip;
    ps->canClickSkipEndgame = c.canSkipEndgame;
    // The tap comes at 0.3 s and the check at 0.4 s, far ahead of the automatic reveal at about 2
    // s, so a true ShouldReveal can only come from the tap.
    engine_.RunFor(0.3);
    ps->DarkScreenClickedHandler();
    engine_.RunFor(0.1);
    EXPECT_EQ(ps->ShouldReveal(), c.skips);
    Current()->OnSkipClicked();  // nothing queued behind it: the screen ends
    engine_.Step();
    EXPECT_FALSE(controller->IsPlayingAnimation());
  }
}

TEST_F(SpecialRevealTest, ATitleWithoutTitleDataSkipsItsPanel) {
  // Has to exist before the reveal is shown, or a warning logged on the way would be missed.
  testing_support::LogCapture logs;
  // No title hook is installed here, so the lookup of title 7 finds nothing, logs its warning and
  // leaves titleInfo empty; Start then returns before any other setup.
  auto* ps = Show<TitleRewardPS>(std::make_shared<TitleRewardAnimationInfo>(7));
  ASSERT_NE(ps, nullptr);
  engine_.Step(2);
  EXPECT_TRUE(logs.Contains("Title Info not found"));
  EXPECT_FALSE(ps->titleInfo.has_value());
}

TEST_F(SpecialRevealTest, ATitleShowsItsPanelWithTheReveal) {
  // Installed before the reveal is shown, because Start looks the title up once and does not ask
  // again. Any id but 7 gets no title, so a wrong id would fail the test.
  RewardRevealHooks::Get().titleInfo = [](int id) {
    return id == 7 ? std::optional<RewardRevealHooks::Title>({"TITLE_SEVEN", {1, 0, 0, 1}})
                   : std::nullopt;
  };
  auto* ps = Show<TitleRewardPS>(std::make_shared<TitleRewardAnimationInfo>(7));
  ASSERT_NE(ps, nullptr);
  engine_.Step(2);
  // Start has hidden the details by now; they come back only through the reveal delegate, which
  // the tap below sets off.
  EXPECT_FALSE(ps->titleDetailsGroup->activeSelf());
  ps->DarkScreenClickedHandler();
  engine_.RunFor(0.2);
  EXPECT_TRUE(ps->titleDetailsGroup->activeSelf());
  EXPECT_FALSE(Current()->skipButton->gameObject()->activeSelf());
}

// The rows hold 6, 7, 6, 7 and so on, which makes running totals of 6, 13, 19 and 26. The answer
// is the first count of rows whose total is greater than the number of cards, not equal to it: 12
// cards fit in 2 rows, but 13 need a third. An empty board still has one row.
TEST(GorakCardBoard, RowsAlternateSixAndSevenAndHoldMoreThanTheCards) {
  const std::pair<int, int> cases[] = {{0, 1}, {5, 1}, {6, 2}, {12, 2}, {13, 3},
                                       {18, 3}, {19, 4}, {25, 4}};
  for (auto [cards, rows] : cases) {
    SCOPED_TRACE(cards);
    EXPECT_EQ(GorakCardRewardPS::RowsFor(cards), rows);
  }
}

TEST_F(SpecialRevealTest, GorakCardsWaitForATapUnlessSummonedAutomatically) {
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "auto summon" : "manual");
    RewardRevealHooks::Get().isAutoSummon = [automatic] { return automatic; };
    int ended = 0;
    // The last number of each entry is how many copies were drawn: 2 + 1 + 1 = 4 cards on the
    // board, the count expected below.
    std::vector<GorakCardRewardInfo> cards = {{"CardA", 1, 2}, {"CardB", 4, 1}, {"CardC", 3, 1}};
    auto* ps = Show<GorakCardRewardPS>(std::make_shared<GorakCardRewardAnimationInfo>(cards),
                                       [&] { ++ended; });
    ASSERT_NE(ps, nullptr);
    // The reveal is destroyed once its sequence has closed, so its life is checked through a
    // handle, which then reads null; the plain pointer must not be followed after that.
    platform::Handle<GorakCardRewardPS> live(ps);
    ps->DarkScreenClickedHandler();  // before the end: does not close
    if (automatic) {
      // With automatic summoning the board closes itself within 6.5 s, without a tap at the end.
      // The rest of the loop body follows the pointer, so this round stops here.
      engine_.RunFor(6.5);
      EXPECT_EQ(ended, 1);
      EXPECT_EQ(live.Get(), nullptr);
      continue;
    }
    // In manual mode 6 s are enough to turn every card, yet the board stays open and the end
    // callback has not run.
    engine_.RunFor(6);
    ASSERT_NE(live.Get(), nullptr);
    int shown = 0, faceUp = 0;
    // The board has slots beyond the four cards, so empty handles and inactive slots are passed
    // over. Shown and face up are counted apart, since a card can be on the board before it is
    // turned.
    for (auto& slot : ps->listItems) {
      if (slot.Get() && slot->gameObject()->activeSelf()) ++shown;
      if (slot.Get() && slot->revealed) ++faceUp;
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(faceUp, 4);
    EXPECT_TRUE(ps->didFinish);
    EXPECT_EQ(ended, 0);
    // The same tap that was ignored at the start closes the board now that didFinish is set.
    ps->DarkScreenClickedHandler();
    engine_.RunFor(0.5);
    EXPECT_EQ(ended, 1);
  }
}

// Forty copies of one card ask for more places than the board has. The surplus is left out of the
// display, and each slot is in use.
TEST_F(SpecialRevealTest, ASummonOfMoreCardsThanSlotsShowsOnlyTheSlots) {
  auto* ps = Show<GorakCardRewardPS>(std::make_shared<GorakCardRewardAnimationInfo>(
      std::vector<GorakCardRewardInfo>{{"CardA", 1, 40}}));
  ASSERT_NE(ps, nullptr);
  engine_.RunFor(1);
  int shown = 0;
  // The condition adds 1 for an active slot and 0 for an empty or inactive one.
  for (auto& slot : ps->listItems) shown += slot.Get() && slot->gameObject()->activeSelf();
  EXPECT_EQ(shown, static_cast<int>(ps->listItems.size()));
}

TEST_F(SpecialRevealTest, ARaidLevelRiseSkipsOnlyFromTheThreshold) {
  struct Case {
    // The level reached decides, not the one left: a rise from 48 to 49 cannot be skipped, a rise
    // from 49 to 50 can.
    int newLevel;
    bool skippable;
  } cases[] = {{49, false}, {50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newLevel);
    int ended = 0;
    auto* ps = Show<RaidXPLevelUpRewardScreenScript>(
        std::make_shared<PlayerRaidXPLevelUpRewardAnimation>(c.newLevel - 1, c.newLevel, 0.5f,
                                                             nullptr),
        [&] { ++ended; });
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->isAnimSkipAllowed, c.skippable);
    engine_.RunFor(1);
    ps->DarkScreenClickedHandler();
    engine_.Step();
    if (c.skippable) {
      // The first tap on a skippable rise only jumps ahead to the group at index 6 and leaves the
      // screen open; it takes a second tap to close it and run the end callback.
      EXPECT_TRUE(ps->groups[6].groupContainer->activeSelf());
      EXPECT_EQ(ended, 0);
      ps->DarkScreenClickedHandler();
      engine_.RunFor(0.5);
      EXPECT_EQ(ended, 1);
    } else {
      // The tap was ignored, so the sequence keeps its own pace: still open about 3.5 s after it
      // was shown, and closed by itself by about 5 s.
      engine_.RunFor(2.5);  // about 4.1 s after the start delay
      EXPECT_EQ(ended, 0);
      engine_.RunFor(1.5);
      EXPECT_EQ(ended, 1);
    }
  }
}

}  // namespace

namespace {

// The chest opening runs its reward callback once: at the flash, or at a skip before it.
class ChestTest : public reveal_test::RevealTest {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and so work only in void
  // functions; callers that need to stop check the pointer themselves.
  ChestRewardAnimationScript* Make() {
    ChestRewardAnimationScript* chest = ChestRewardAnimationScript::Create();
    EXPECT_NE(chest, nullptr);
    handle = chest;
    return chest;
  }
  // Follows the chest made last. The chest destroys itself at the end of its sequence, and this
  // then reads null.
  platform::Handle<ChestRewardAnimationScript> handle;
  int rewards = 0;
};

TEST_F(ChestTest, TheRewardCallbackRunsOnceWhateverTheWayOut) {
  struct Case {
    const char* name;
    bool mystery;
    double skipAt;  // negative: no skip
    // Read only when there is no skip: the time by which the flash must have run the callback.
    // With a skip, the check follows the skip directly.
    double callbackBy;
  } cases[] = {
      {"normal, no skip", false, -1, 3.0},
      {"mystery, no skip", true, -1, 4.4},
      {"skip while the mystery chest flies", true, 0.4, 0.4},
      {"skip after the flash", false, 3.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rewards = 0;
    ChestRewardAnimationScript* chest = Make();
    ASSERT_NE(chest, nullptr);
    if (c.mystery) {
      chest->StartMysteryChestSequence([this] { ++rewards; }, 1);
    } else {
      chest->StartNormalChestSequence([this] { ++rewards; }, 2, false);
    }
    // A skip at 0.4 s comes before the flash, so the skip itself has to run the callback. A skip
    // at 3.0 s comes after it, and must not run it a second time.
    if (c.skipAt >= 0) {
      engine_.RunFor(c.skipAt);
      // Goes through the handle, since the chest may already have ended by the time of the skip.
      if (ChestRewardAnimationScript* live = handle.Get()) live->PerformAnimationSkip();
    } else {
      engine_.RunFor(c.callbackBy);
    }
    EXPECT_EQ(rewards, 1);
    // Long enough for the sequence to finish on each path: the count must still be 1, and the
    // chest must be gone.
    engine_.RunFor(2.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(handle.Get(), nullptr);
  }
}

// The skip button says what it does, as the reward screen's after it: it wore its face alone.
TEST_F(ChestTest, TheSkipButtonShowsItsCaption) {
  ChestRewardAnimationScript* chest = Make();
  chest->StartNormalChestSequence([this] { ++rewards; }, 2, false);
  engine_.Step();
  ASSERT_NE(chest->skipButton.Get(), nullptr);
  const platform::Transform* button = chest->skipButton->transform();
  platform::NullRenderer renderer;
  // The null renderer records the draw commands, so the test sees the text that would be drawn and
  // not merely the text a label holds.
  platform::SceneRenderer::Render(renderer);
  std::string caption;
  for (const platform::DrawCommand& d : renderer.Commands()) {
    if (d.kind != platform::DrawCommand::Kind::Text || d.drawable == nullptr) continue;
    // Climbs from the drawn object to the root: text belongs to the button when the button's
    // transform is anywhere on that path. The pieces are joined, as a caption may arrive in
    // several commands.
    for (const platform::Transform* t = d.drawable->transform(); t != nullptr; t = t->parent()) {
      if (t == button) caption += d.text;
    }
  }
  EXPECT_NE(caption.find(LocalizationModel::GetLocalizedString("SKIP")), std::string::npos)
      << "drawn on the button: \"" << caption << "\"";
}

// A bought wood, silver or gold crate falls and opens as its picture from the shop's sheet, in its
// own colours: looked up in the wrong sheet it was two brown boxes.
TEST_F(ChestTest, EachCrateLevelShowsItsChestPicture) {
  struct Case {
    int level;
    const char* top;
    const char* bottom;
  } cases[] = {{0, "WoodChestTop", "WoodChestBot"},
               {1, "SilverChestTop", "SilverChestBot"},
               {2, "GoldChestTop", "GoldChestBot"}};
  // The shop's drawn sheet alone, as the loaded game registers it, through links in a folder of
  // this process's own.
  const std::filesystem::path links =
      std::filesystem::temp_directory_path() / ("chest-sheet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(links);
  for (const char* extension : {".png", ".json"}) {
    const std::string file = std::string(ChestRewardAnimationScript::kChestCollection) + extension;
    // With an error code the call does not throw, so a link that cannot be made does not end the
    // test here; the count of registered collections below shows whether the sheet is in reach.
    std::error_code ec;
    std::filesystem::create_symlink(platform::SpriteSheetFolder::DefaultFolder() / file,
                                    links / file, ec);
  }
  // The pictures load from the links when first drawn: the folder stays.
  ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(links).collections, 1) << "the shop sheet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ChestRewardAnimationScript* chest = Make();
    ASSERT_NE(chest, nullptr);
    chest->StartNormalChestSequence([this] { ++rewards; }, c.level, true);
    // Both halves of the crate are checked, as each has a picture of its own.
    for (auto [sprite, frame] : {std::pair{chest->chestTop.Get(), c.top},
                                 std::pair{chest->chestBottom.Get(), c.bottom}}) {
      ASSERT_NE(sprite, nullptr);
      ASSERT_NE(sprite->frame(), nullptr) << frame << ": a stand-in box, no picture";
      EXPECT_EQ(sprite->spriteName(), frame);
      EXPECT_EQ(sprite->collection()->name(), ChestRewardAnimationScript::kChestCollection);
      EXPECT_FLOAT_EQ(sprite->color.g, 1) << "tinted brown";
    }
    // Ends this crate before the next level makes another.
    chest->PerformAnimationSkip();
    engine_.Step();
  }
}

TEST_F(ChestTest, ANormalChestWithoutTheFallPaysAtItsFlash) {
  ChestRewardAnimationScript* chest = Make();
  chest->StartNormalChestSequence([this] { ++rewards; }, 7, false);  // level 7: template sprites
  // The flash falls between 2.7 s and 3.0 s: no reward at the first, one at the second. By 3.6 s
  // the chest has removed itself.
  engine_.RunFor(2.7);
  EXPECT_EQ(rewards, 0);
  engine_.RunFor(0.3);
  EXPECT_EQ(rewards, 1);
  engine_.RunFor(0.6);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace

namespace {

// Works on state that outlives a single test, the static panel list and the static text tables, so
// SetUp puts known contents in both and TearDown undoes it.
class DiamondAlertTest : public reveal_test::RevealTest {
 protected:
  void SetUp() override {
    RevealTest::SetUp();
    // Panels left in the list would spoil the count of exactly one alert in
    // ADiamondSyncOpensTheAlert.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    // A single known text stands in for the table, so the expected sentence does not depend on the
    // game's own wording.
    LocalizationModel::allLocalizations[0] =
        LocalizationModel::Table{{"DIAMOND_REWARDED", "You have received {0}!"}};
  }
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    RevealTest::TearDown();
  }
  PanelModel* panels = nullptr;
  // What text table 0 held before SetUp replaced it.
  std::optional<LocalizationModel::Table> savedEnglish_;
};

TEST_F(DiamondAlertTest, TheAmountIsWrittenWithTheDiamondAndTheHeaderFollowsTheMode) {
  for (bool challenge : {false, true}) {
    SCOPED_TRACE(challenge ? "challenge" : "regular");
    // The alert takes its header icon from the mode when it is built, so the flag is set first.
    player_test::g_challenge = challenge;
    DiamondRewardedPanelScript* alert = PanelFactory::CreateDiamondRewardedPanel(1);
    ASSERT_NE(alert, nullptr);
    // The {0} of the text is filled with the amount and the inline diamond sprite together: 1
    // gives "1", a space and the sprite code, then the exclamation mark.
    EXPECT_EQ(alert->description->GetText(),
              "You have received 1 " + std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + "!");
    EXPECT_EQ(alert->headerIcon->spriteName(), challenge ? "diamondCT" : "diamondReward");
    alert->DestroyPanel();
    engine_.Step();
  }
  // A global, put back so that later tests find the regular mode.
  player_test::g_challenge = false;
}

TEST_F(DiamondAlertTest, ADiamondSyncOpensTheAlert) {
  ASSERT_TRUE(PlayerHooks::Get().openDiamondRewardPanel);
  PlayerHooks::Get().openDiamondRewardPanel(12);
  ASSERT_EQ(PanelModel::allPanels().size(), 1u);
  // The list is typed by the panel base, so the cast proves that the one open panel is the diamond
  // alert.
  EXPECT_NE(dynamic_cast<DiamondRewardedPanelScript*>(PanelModel::allPanels()[0].Get()), nullptr);
}

}  // namespace

namespace {

// A card of the board shows its picture under its white silhouette, which fades off as it is
// revealed; only the two rarest rarities pulse.
TEST_F(SpecialRevealTest, AGorakCardShowsItsPictureAsItsSilhouetteFadesAndOnlyTheRarestPulse) {
  struct Case {
    const char* name;
    int rarity;
    bool pulses;
  } cases[] = {{"a common card", 0, false}, {"an epic card", 2, false}, {"a rarity 3 card", 3, true},
               {"a rarity 4 card", 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GameObject* board = platform::GameObject::Create("Board");
    GorakCardRewardItem* item = GorakCardRewardItem::Create(board, 0);
    engine_.Step();
    item->Init({"Gorak7", c.rarity, 1});
    EXPECT_EQ(item->sprite.Get()->spriteName(), "Gorak7");
    EXPECT_EQ(item->spriteSilhouette.Get()->spriteName(), "Gorak7Silhouette");
    EXPECT_FLOAT_EQ(item->spriteSilhouette.Get()->color.a, 1);
    item->Reveal(0.2f);
    float largest = 0;
    // Samples the scale over 6 × 0.02 = 0.12 s, while the reveal is running, and keeps the
    // largest. A pulse has to pass 1.01, which leaves room for rounding on cards that stay at 1.
    for (int i = 0; i < 6; ++i) {
      engine_.Step(1, 0.02);
      largest = std::max(largest, item->transform()->localScale().x);
    }
    EXPECT_EQ(largest > 1.01f, c.pulses);
    // By 0.42 s in all, both effects are over: the silhouette is fully transparent, and a card
    // that pulsed is back at its normal size.
    engine_.RunFor(0.3);
    EXPECT_FLOAT_EQ(item->spriteSilhouette.Get()->color.a, 0) << "the silhouette has faded off";
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
    platform::GameObject::DestroyImmediate(board);
  }
}

}  // namespace
