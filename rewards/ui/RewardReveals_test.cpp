// The reveal queue and the multi-reward screen: the order screens play in, the order records
// sort in, the waves a screen shows them in, and that skipping never loses an end action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "rewards/RewardModel.h"
#include "rewards/ui/RevealTestFixture.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "rewards/ui/RewardPS.h"
#include "server/ServerResponse.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/CircleCropScript.h"
#include "ui/HudLayout.h"
#include "ui/UiAudio.h"

namespace {

using T = RewardAnimationType;

using reveal_test::MustWatch;
using reveal_test::Rec;
using reveal_test::RevealTest;

// An empty image name is filled in from the kind, here GorakSoulsReward, but an empty name stays
// empty. Code that wants a reward without a caption can therefore pass "" and keep it.
TEST(RewardRecords, DefaultsFillTheNameAndImageOfTheKind) {
  testing_support::LogCapture logs;
  RewardAnimationInfo plain(T::GorakSouls, nullptr, "", nullptr);
  EXPECT_EQ(plain.imageName, "GorakSoulsReward");
  // These defaults put an ordinary record ahead of the special reveals: priority -1 sorts before
  // 100 and up. Rarity 2 also picks the second ring set when the reward is revealed.
  EXPECT_EQ(plain.RewardRarity, 2);
  EXPECT_EQ(plain.DisplayPriority, -1);
  EXPECT_FALSE(plain.MustWatchAnimation);
  RewardAnimationInfo empty(T::Gold, "", "goldReward", nullptr);
  EXPECT_EQ(empty.name, "");
  // A record of kind None is still built and only logged, so a caller gets no other sign of the
  // mistake. The screen leaves such records out of its waves.
  RewardAnimationInfo none(T::None, "x", "y", nullptr);
  EXPECT_TRUE(logs.Contains("Received a RewardAnimationType of None"));
}

// A repeated OnPSEnded must do nothing. Rewards such as diamonds are credited when their reveal
// ends, so an action that ran twice would pay twice.
TEST(RewardRecords, TheEndActionRunsOnce) {
  int runs = 0;
  RewardAnimationInfo r(T::Gold, "g", "", [&] { ++runs; });
  r.OnPSEnded();
  r.OnPSEnded();
  EXPECT_EQ(runs, 1);
}

TEST(RewardRecords, MustWatchKindsSortLast) {
  // Kind, priority and must-watch all come from the constructor's arguments. For a pet the second
  // flag decides: true gives PetUnlock at priority 103, false gives a skippable Pet at -1.
  // Must-watch and priority are separate fields, as the Gorak cards show: they must be watched yet
  // keep -1.
  struct Case {
    const char* name;
    RewardAnimationInfoPtr record;
    bool mustWatch;
    int priority;
    T type;
  } cases[] = {
      {"pet unlock", std::make_shared<PetRewardAnimationInfo>("Pet3", 1, true, true, nullptr),
       true, 103, T::PetUnlock},
      {"pet level", std::make_shared<PetRewardAnimationInfo>("Pet3", 2, true, false, nullptr),
       false, -1, T::Pet},
      {"title", std::make_shared<TitleRewardAnimationInfo>(4), true, 100, T::Title},
      {"raid level", std::make_shared<PlayerRaidXPLevelUpRewardAnimation>(1, 2, 0.5f, nullptr),
       true, 105, T::PlayerRaidXPLevelUp},
      {"ingredient unlock",
       std::make_shared<AlchemyIngredientRewardAnimationInfo>("Moss", 3, true, nullptr), true, 100,
       T::AlchemyIngredientUnlock},
      {"gorak cards",
       std::make_shared<GorakCardRewardAnimationInfo>(std::vector<GorakCardRewardInfo>{}), true,
       -1, T::GorakCard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record->MustWatchAnimation, c.mustWatch);
    EXPECT_EQ(c.record->DisplayPriority, c.priority);
    EXPECT_EQ(c.record->rewardAnimationType, c.type);
  }
  // A title without title data has no name.
  EXPECT_EQ(TitleRewardAnimationInfo(4).name, "");
}

// Three keys apply in turn: lower priority first, then the kind that appeared first in the list,
// then higher rarity within a kind. The second key gathers scattered records of one kind.
TEST(RewardRecords, SortingByPriorityThenFirstAppearanceThenRarity) {
  std::deque<RewardAnimationInfoPtr> records = {Rec(T::Diamond), Rec(T::Gold),
                                                MustWatch(T::PetUnlock, 103), Rec(T::Diamond),
                                                Rec(T::Equipment, 2), Rec(T::Equipment, 4)};
  MultiAnimationScreen::SortRecords(records);
  // Kind and rarity are compared, not the pointers, so the order of two equal records, like the
  // diamonds here, is not pinned down.
  std::vector<std::pair<T, int>> got;
  for (auto& r : records) got.emplace_back(r->rewardAnimationType, r->RewardRarity);
  // Diamond appears at position 0, so the one at position 3 moves up past Gold. Equipment of
  // rarity 4 passes rarity 2 although it came later, and priority 103 sends the pet unlock behind
  // everything at the default.
  EXPECT_EQ(got, (std::vector<std::pair<T, int>>{{T::Diamond, 2},
                                                 {T::Diamond, 2},
                                                 {T::Gold, 2},
                                                 {T::Equipment, 4},
                                                 {T::Equipment, 2},
                                                 {T::PetUnlock, 2}}));
}

TEST_F(RevealTest, BadListsAndCountsQueueNothing) {
  testing_support::LogCapture logs;
  int ends = 0;
  RewardAnimationInfoList empty;
  RewardAnimationInfoList one{Rec(T::Gold)};
  EXPECT_FALSE(controller->QueueMultiRewardAnimation(nullptr, [&] { ++ends; }, 5, ""));
  EXPECT_FALSE(controller->QueueMultiRewardAnimation(&empty, [&] { ++ends; }, 5, ""));
  // The list is valid here, so the count alone causes the refusal: 6 is the first value above the
  // allowed 1 to 5.
  EXPECT_FALSE(controller->QueueMultiRewardAnimation(&one, [&] { ++ends; }, 6, ""));
  EXPECT_FALSE(controller->QueueMultiRewardAnimation(RewardAnimationInfoPtr(), {}, ""));
  EXPECT_TRUE(logs.Contains("RewardAnimationInfoList is null"));
  EXPECT_TRUE(logs.Contains("RewardAnimationInfoList is empty"));
  EXPECT_TRUE(logs.Contains(
      "numberOfRewardsPerScreen must be in between 1 and 5 inclusive, numberOfRewardsPerScreen "
      "was 6"));
  EXPECT_TRUE(logs.Contains("RewardAnimationInfo is null"));
  EXPECT_FALSE(controller->IsPlayingAnimation());
  // A refused call returns false and does not run the end callback. A caller that continues its
  // work in that callback has to check the result, or it waits for good.
  EXPECT_EQ(ends, 0);
}

TEST_F(RevealTest, ScreensPlayInQueueOrderAndTheEndIsRaisedOnceAfterTheLast) {
  std::vector<int> order;
  int started = 0;
  controller->RewardAnimationStartedDelegate.ConnectForever([&] { ++started; });
  // The index is captured by value because the callback runs long after the loop variable is gone;
  // the vector outlives the callbacks and can be taken by reference.
  for (int i = 0; i < 3; ++i) Queue({Rec(T::Gold)}, [&order, i] { order.push_back(i); });
  // The start event is raised for each queued screen while queueing, not when the screen begins to
  // play. Of the three, one is already playing and two wait, hence a queue size of 2. The end
  // count below reaches only 1 for the same three.
  EXPECT_EQ(started, 3);
  EXPECT_EQ(controller->animationsToPlay.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(controller->IsPlayingAnimation());
    TapThroughWave();
    engine_.RunFor(0.5);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(controller->IsPlayingAnimation());
  EXPECT_EQ(allEnded, 1);
}

TEST_F(RevealTest, WavesFollowThePerScreenCountAndCutBeforeSpecialReveals) {
  struct Case {
    const char* name;
    RewardAnimationInfoList records;
    // The expected waves come after sorting. In the pet row the second diamond moves before the
    // gold and the unlock goes last into a wave of its own. In the bulk row all five records would
    // fit on one screen, yet the wave is cut after the three bulk artifacts.
    std::vector<std::vector<T>> waves;
  } cases[] = {
      {"seven ordinary",
       {Rec(T::Gold), Rec(T::Gold), Rec(T::Gold), Rec(T::Gold), Rec(T::Gold), Rec(T::Gold),
        Rec(T::Gold)},
       {{T::Gold, T::Gold, T::Gold, T::Gold, T::Gold}, {T::Gold, T::Gold}}},
      {"pet unlock alone at the end",
       {Rec(T::Diamond), Rec(T::Gold), Rec(T::PetUnlock), Rec(T::Diamond)},
       {{T::Diamond, T::Diamond, T::Gold}, {T::PetUnlock}}},
      {"bulk row then the rest",
       {Rec(T::ArtifactBulk), Rec(T::ArtifactBulk), Rec(T::ArtifactBulk), Rec(T::Gold),
        Rec(T::Gold)},
       {{T::ArtifactBulk, T::ArtifactBulk, T::ArtifactBulk}, {T::Gold, T::Gold}}},
      {"none is never shown", {Rec(T::Gold), std::make_shared<RewardAnimationInfo>()}, {{T::Gold}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A pet unlock record needs its priority to sort last, as the pets give it.
    for (auto& r : c.records) {
      if (r->rewardAnimationType == T::PetUnlock) r->DisplayPriority = 103;
    }
    int ends = 0;
    Queue(c.records, [&] { ++ends; });
    for (const std::vector<T>& wave : c.waves) {
      // The wave's reveals have to be set up before their kinds can be read, so the engine runs
      // briefly first.
      engine_.RunFor(0.05);
      EXPECT_EQ(WaveTypes(), wave);
      TapThroughWave();
      engine_.RunFor(0.5);
    }
    // The rows share one controller. It must be idle here, or the next row's screen would wait in
    // the queue and its waves would be read from the wrong screen.
    EXPECT_FALSE(controller->IsPlayingAnimation());
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(RevealTest, SkipAllEndsEveryQueuedScreenWithoutShowingIt) {
  std::vector<std::string> ran;
  Queue({Rec(T::Gold, 2, [&] { ran.push_back("gold record"); }), Rec(T::Diamond)},
        [&] { ran.push_back("first"); });
  Queue({Rec(T::Relic, 2, [&] { ran.push_back("relic record"); })},
        [&] { ran.push_back("second"); });
  Queue({Rec(T::SkillPoint)}, [&] { ran.push_back("third"); });
  // The first screen is already playing, so the front of the queue is the relic screen. A handle
  // is kept instead of a pointer because it reads null once the screen is destroyed, which is
  // checked below.
  platform::Handle<MultiAnimationScreen> second = controller->animationsToPlay.front();
  engine_.RunFor(0.5);
  PressSkip();
  engine_.Step();
  // Each screen ends its records before running its own callback, and the screens follow in queue
  // order. A single step is enough for all three.
  EXPECT_EQ(ran, (std::vector<std::string>{"gold record", "first", "relic record", "second",
                                           "third"}));
  EXPECT_EQ(allEnded, 1);
  EXPECT_FALSE(controller->IsPlayingAnimation());
  EXPECT_TRUE(controller->animationsToPlay.empty());
  EXPECT_EQ(second.Get(), nullptr);
  // The skip request has to be used up by now, so that it does not carry over to screens queued
  // later.
  EXPECT_FALSE(controller->SkipCurrentAnimation);
}

TEST_F(RevealTest, ASkipJumpsToTheNextMustWatchRevealWhichCannotBeSkipped) {
  int ends = 0, goldEnded = 0;
  Queue({Rec(T::Gold, 2, [&] { ++goldEnded; }), Rec(T::Gold, 2, [&] { ++goldEnded; }),
         MustWatch(T::Title, 100)},
        [&] { ++ends; });
  engine_.RunFor(0.5);
  MultiAnimationScreen* screen = Current();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->skipButton->gameObject()->activeSelf());
  PressSkip();
  engine_.RunFor(0.6);
  // Both gold actions have run although the reveals were cut short. The screen itself goes on with
  // the title, so its own callback is still at 0 and the pointer taken before the skip is still
  // valid.
  EXPECT_EQ(goldEnded, 2);
  EXPECT_EQ(WaveTypes(), std::vector<T>{T::Title});
  EXPECT_FALSE(screen->skipButton->gameObject()->activeSelf());
  EXPECT_EQ(ends, 0);
  TapThroughWave();
  engine_.RunFor(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(allEnded, 1);
}

TEST_F(RevealTest, WithTheFlagScreensHideTheirDimming) {
  // The flag is set before queueing because the screen has applied it by the time the call
  // returns; the check below runs without an engine step.
  controller->HideDarkScreenBGFlag = true;
  Queue({Rec(T::Gold)}, {});
  EXPECT_FALSE(Current()->darkScreenDisplay->gameObject()->activeSelf());
}

TEST_F(RevealTest, GrantedRewardsAreCreditedEvenWhenTheScreenIsSkipped) {
  int ended = 0;
  const int diamonds = player->wallet().Diamonds();
  ServerResponse reply(platform::Json::parse(
      R"({"rewards":[{"item_type":"diamonds","data":{"count":7}},
                     {"item_type":"skill_point","data":{"count":2}}]})"));
  RewardModel::ProcessRewards(reply, "Test", "", "", "rewards", true, [&] { ++ended; });
  ASSERT_TRUE(controller->IsPlayingAnimation());
  // The two rewards are credited at different moments: skill points while the reply is processed,
  // diamonds only when their reveal ends. The wallet must therefore still show the old amount here
  // and gain the 7 after the skip.
  EXPECT_EQ(player->currencies().skillPoints(), 2);
  EXPECT_EQ(player->wallet().Diamonds(), diamonds);
  engine_.RunFor(0.5);
  PressSkip();
  engine_.Step();
  EXPECT_EQ(player->wallet().Diamonds(), diamonds + 7);
  EXPECT_EQ(ended, 1);
}

// The reveal's own taps: the first forces the reveal, a tap during the display ends it only after
// the delay, and the end is raised once with the slot.
TEST_F(RevealTest, ARevealNeedsATapAndTheDelayBeforeItEnds) {
  Queue({Rec(T::Diamond)}, {});
  engine_.RunFor(0.1);
  ASSERT_EQ(Current()->rewardPSSlots.size(), 1u);
  RewardPS* ps = Current()->rewardPSSlots[0].Get();
  int hidden = 0, revealed = 0;
  std::vector<int> endedSlots;
  ps->HideRewardPSEndedDelegate.ConnectForever([&] { ++hidden; });
  ps->RevealRewardDelegate.ConnectForever([&] { ++revealed; });
  ps->RewardPSEndedDelegate.ConnectForever([&](int slot) { endedSlots.push_back(slot); });
  engine_.RunFor(1.0);
  EXPECT_FALSE(ps->ShouldReveal());
  EXPECT_EQ(revealed, 0);
  TapScreen();
  engine_.RunFor(0.2);
  EXPECT_EQ(revealed, 1);
  EXPECT_TRUE(ps->isBobbingUpAndDown);
  // The record has rarity 2, so only the second ring set may show.
  EXPECT_TRUE(ps->outwardCircles2->gameObject()->activeSelf());
  EXPECT_FALSE(ps->outwardCircles3->gameObject()->activeSelf());
  TapScreen();  // before the delay: nothing
  engine_.RunFor(0.3);
  EXPECT_TRUE(ps->isBobbingUpAndDown);
  // With the 0.3 seconds before, at least 0.9 have passed since the display began, well over the
  // 0.6 delay, so the next tap counts.
  engine_.RunFor(ps->secondsDelayBeforeClicksEndAnimation);
  TapScreen();
  engine_.RunFor(0.15);
  EXPECT_FALSE(ps->isBobbingUpAndDown);
  // Bobbing stops first and the closing flash follows, so the end events need this extra time.
  engine_.RunFor(0.4);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(endedSlots, std::vector<int>{0});
}

TEST_F(RevealTest, TheDressingFollowsTheKind) {
  struct Case {
    T type;
    int rarity;
    const char* silhouette;
    bool border, backing, crop;
    const char* ring;
  } cases[] = {
      {T::Diamond, 1, "diamondSilhouette", false, false, false, "OutwardCircles"},
      {T::Avatar, 2, "avatarSilhouette", true, true, false, "OutwardCircles2"},
      {T::AvatarFrame, 3, "avatarFrameSilhouette", false, true, false, "OutwardCircles3"},
      {T::Perk, 2, "starSilhouette", true, false, true, "OutwardCircles2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    Queue({Rec(c.type, c.rarity)}, {});
    // The dressing is filled in by the first step of the running sequence; read earlier, it would
    // still hold its defaults.
    engine_.RunFor(0.1);
    RewardPS* ps = Current()->rewardPSSlots[0].Get();
    EXPECT_EQ(ps->dressing().whiteSpriteName, c.silhouette);
    EXPECT_EQ(ps->dressing().useBorder, c.border);
    EXPECT_EQ(ps->dressing().useBackgroundSprite, c.backing);
    EXPECT_EQ(ps->dressing().shouldCrop, c.crop);
    TapScreen();
    engine_.RunFor(0.1);
    for (auto* ring : {&ps->outwardCircles, &ps->outwardCircles2, &ps->outwardCircles3}) {
      platform::GameObject* go = (*ring)->gameObject();
      // Comparing each ring's state with its name proves both that the right set shows and that
      // the other two are hidden.
      EXPECT_EQ(go->activeSelf(), go->name() == c.ring) << go->name();
    }
    // A round picture is cut by its crop script, which hands the shader the frame's area.
    platform::Sprite* picture = ps->whiteImageSprite.Get();
    const auto* crop = picture->gameObject()->GetComponent<CircleCropScript>();
    EXPECT_EQ(picture->circleCrop, c.crop);
    EXPECT_EQ(crop != nullptr && crop->mat.Get() != nullptr &&
                  crop->mat->GetFloat("_SizeX").has_value(),
              c.crop);
    if (c.backing) {
      const bool square = c.type == T::AvatarFrame;
      EXPECT_EQ(ps->backgroundSquareSprite->gameObject()->activeSelf(), square);
      EXPECT_EQ(ps->backgroundCircleSprite->gameObject()->activeSelf(), !square);
    }
    PressSkip();
    engine_.Step();
  }
}

// After the tap the silhouette gives way to the won thing's own picture, from its owner's art;
// in a border it stays inside the border's disc (a pet and an item reached past their ring).
TEST_F(RevealTest, TheRevealShowsTheWonThingsOwnPicture) {
  struct Case {
    const char* name;
    RewardAnimationInfoPtr record;
    const char* picture;
  } cases[] = {
      {"equipment",
       std::make_shared<EquipmentRewardAnimationInfo>(EquipmentRewardItem{"Hat_Mage", 3, false, "Lv. 2"},
                                                      nullptr),
       "Hat_Mage"},
      {"pet levels", std::make_shared<PetRewardAnimationInfo>("Pet3", 2, true, false, nullptr),
       "Pet3"},
      {"ingredient",
       std::make_shared<AlchemyIngredientRewardAnimationInfo>("Ingredient0", 3, false, nullptr),
       "Ingredient0"},
  };
  // The picture's farthest point from the centre: its corner, or its half width when cut round.
  auto reach = [](const platform::Sprite& picture) {
    const platform::Vector2 size = picture.WorldSize();
    const float half = std::max(std::fabs(size.x), std::fabs(size.y)) / 2;
    // Treats the picture as a square of its longer side. A side of 1 reaches 0.5 when cut round,
    // but about 0.71 at the corner when not.
    return picture.circleCrop ? half : half * std::sqrt(2.0f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue({c.record}, {});
    engine_.RunFor(0.1);
    ASSERT_NE(Current(), nullptr);
    RewardPS* ps = Current()->rewardPSSlots[0].Get();
    TapScreen();
    engine_.RunFor(0.2);
    EXPECT_EQ(ps->whiteImageSprite->spriteName(), c.picture);
    if (ps->border->gameObject()->activeSelf()) {
      const float disc = ps->backgroundCircleSprite->WorldSize().x / 2;
      EXPECT_LE(reach(*ps->whiteImageSprite.Get()), disc + 1e-4f);
      // The lower bound catches a picture shrunk too far. For a disc 1.3 across, the reach must
      // lie between 0.585 and 0.65.
      EXPECT_GT(reach(*ps->whiteImageSprite.Get()), disc * 0.9f) << "and fills it";
    }
    PressSkip();
    engine_.Step();
  }
}

}  // namespace

namespace {

// The second wave waits for its own tap: the taps of the first never reach it.
TEST_F(RevealTest, TheNextWaveWaitsForItsOwnTap) {
  RewardAnimationInfoList records;
  for (int i = 0; i < 7; ++i) records.push_back(Rec(T::Gold));
  int ends = 0;
  Queue(records, [&] { ++ends; });
  // Seven records make waves of five and two. The first tap reveals the five, the second, past the
  // delay, ends them.
  engine_.RunFor(2.5);
  TapScreen();
  engine_.RunFor(3.5);
  TapScreen();
  engine_.RunFor(4);
  ASSERT_TRUE(controller->IsPlayingAnimation());
  EXPECT_EQ(Current()->rewardPSSlots.size(), 2u);
  // Two slots show that the second wave is up. After four seconds without a tap neither may be
  // revealed, so no earlier tap was passed on to them.
  for (auto& slot : Current()->rewardPSSlots) EXPECT_FALSE(slot->ShouldReveal());
  EXPECT_EQ(ends, 0);
}

}  // namespace
