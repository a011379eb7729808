// The tower's screens without a scene: the rows a tower picks (the same for the same tower,
// none when a side has no variants), what a row and the floor preview show of a reward, a card
// slot's figures, the deck tab sprites, leaderboard rows that show a name's markup as text, the
// world-complete rows, the skull a difficulty shows and where the list rests to centre a row.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "rewards/ui/RewardListItem.h"
#include "testing/HeadlessEngine.h"

namespace {

TEST(SoloRaidScreensTest, RowsAreTheSameForTheSameTowerAndSidesFollowTheFloor) {
  // The two calls pass the same floors in a different order with the same last argument, 42. Equal
  // variants therefore show that the choice does not depend on the order in which the floors
  // arrive.
  const auto first = ChooseSoloRaidRows({1, 2, 3, 4, 5}, 1, 3, 2, 42);
  const auto again = ChooseSoloRaidRows({3, 5, 1, 4, 2}, 1, 3, 2, 42);
  // Both results are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(first && again);
  ASSERT_EQ(first->size(), 6u);
  std::vector<int> floors, sides;
  for (std::size_t i = 0; i < first->size(); ++i) {
    floors.push_back((*first)[i].floorId);
    sides.push_back((*first)[i].side);
    EXPECT_EQ((*first)[i].variant, (*again)[i].variant) << i;
    // The counts passed in are 3 variants for side 0 and 2 for side 1, and a variant is an index
    // below its own side's count.
    EXPECT_LT((*first)[i].variant, (*first)[i].side == 0 ? 3 : 2);
  }
  // Rows run from the top floor down, and a row for floor 0 is added at the bottom although 0 was
  // not among the floors passed in. Odd floors land on side 0 and even ones, with floor 0, on side
  // 1.
  EXPECT_EQ(floors, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(sides, (std::vector<int>{0, 1, 0, 1, 0, 1}));
  // A world without the variants of a side shows no rows, and never divides by zero.
  EXPECT_FALSE(ChooseSoloRaidRows({1, 2}, 1, 0, 2, 42));
  EXPECT_FALSE(ChooseSoloRaidRows({1, 2}, 1, 2, 0, 42));
}

TEST(SoloRaidScreensTest, CardSlotsShowTheDeckLevelAndTheWayToTheNextLevel) {
  // Reaching any level from 2 to 5 costs ten copies, which is the 10 in the "4/10" bar texts
  // below.
  const InfoDoc costs = InfoDocs::ParseInfoDoc("RaidSkillCardCostInfo", "Level,Cost\n1,1\n2,10\n3,10\n4,10\n5,10\n");
  // Makes a card at a given level. Nothing is spent, so the received count is the full number of
  // copies in hand.
  auto card = [&](int level, int maxLevel, int received) {
    RaidCardInfo info;
    info.MaxLevel = maxLevel;
    EXPECT_TRUE(info.TryParseCost(costs));
    info.SetCurrentLevel(level);
    info.cardsReceivedServer = received;
    info.cardsSpentServer = 0;
    return info;
  };
  struct Case {
    const char* name;
    RaidCardInfo info;
    int extra, wildcards;
    int shown;
    std::string barText;
    bool wildcardBar, full;
  };
  // An unowned card counts as level 1 before the extra levels, so 1 + 2 shows 3. A card at 5 with
  // three extra levels still shows 5, its maximum. Wildcards fill the bar without changing its
  // text: 4 + 8 reaches the 10 needed, while 4 alone does not. The wildcard bar shows for an owned
  // card below its maximum even with no wildcards.
  const Case cases[] = {
      {"an unowned card with two extra levels", card(0, 5, 0), 2, 0, 3, "UNOWNED", false, false},
      {"a card at its maximum", card(5, 5, 0), 3, 0, 5, "MAX", false, true},
      {"four copies of ten and eight wildcards", card(1, 5, 4), 0, 8, 1, "4/10", true, true},
      {"four copies of ten and no wildcards", card(1, 5, 4), 0, 0, 1, "4/10", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoloRaidCardPreview::Figures f = SoloRaidCardPreview::Compute(&c.info, c.extra, c.wildcards);
    EXPECT_EQ(f.shownLevel, c.shown);
    EXPECT_EQ(f.barText, c.barText);
    EXPECT_EQ(f.wildcardBarShown, c.wildcardBar);
    EXPECT_EQ(f.barFull, c.full);
  }
  EXPECT_TRUE(SoloRaidCardPreview::Compute(nullptr, 0, 0).empty);
}

// An empty place of a deck shows an empty bar under its empty card: the bar stood full.
TEST(SoloRaidScreensTest, AnEmptyPlaceShowsAnEmptyBar) {
  // The engine is declared first so that it outlives the objects created in the test.
  testing_support::HeadlessEngine engine;
  platform::GameObject* parent = platform::GameObject::Create("Deck");
  SoloRaidCardPreview* place = SoloRaidCardPreview::Create(parent, "Card0", {0, 0, 0}, {1, 1.4f});
  ASSERT_NE(place, nullptr);
  place->Init(RaidSkillDeck(4), RaidCardID::None, false);
  EXPECT_TRUE(place->figures.empty);
  ASSERT_NE(place->barSlider.Get(), nullptr);
  EXPECT_EQ(place->barSlider->fillAmount, 0.0f);
  // Destroyed at once, while the engine is still in scope.
  platform::GameObject::DestroyImmediate(parent);
}

// The first argument says whether the deck is used, the second whether its tab is selected; the
// two are independent, so there are four sprites.
TEST(SoloRaidScreensTest, UsedDecksTakeTheUsedTabs) {
  EXPECT_EQ(SoloRaidDeckSelectorPanel::TabSprite(true, true), "cardTabUsedSelected");
  EXPECT_EQ(SoloRaidDeckSelectorPanel::TabSprite(true, false), "cardTabUsedUnselected");
  EXPECT_EQ(SoloRaidDeckSelectorPanel::TabSprite(false, true), "cardTabSelected");
  EXPECT_EQ(SoloRaidDeckSelectorPanel::TabSprite(false, false), "cardTabUnselected");
}

TEST(SoloRaidScreensTest, LeaderboardNamesShowTheirMarkupAsText) {
  // The second name holds a closing noparse tag of its own. Wrapping the name once would let that
  // tag end the span early and bring the colour tag after it to life.
  const char* names[] = {"<b>Bold</b>", "</noparse><color=red>x", "plain"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string row = SoloRaidLeaderboardListItem::NameText(name);
    // Every piece of the name sits inside a no-markup span.
    std::string inside;
    // Joins the text of the spans one after another; the 9 skips the length of the opening tag.
    // The search stops at the first closing tag, so the joined text can equal the second name only
    // if the row breaks that name's own closing tag across spans.
    for (std::size_t at = 0; (at = row.find("<noparse>", at)) != std::string::npos;) {
      at += 9;
      const std::size_t end = row.find("</noparse>", at);
      ASSERT_NE(end, std::string::npos);
      inside += row.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(inside, name);
  }
}

TEST(SoloRaidScreensTest, AFastTravelledRowSaysSoInPlaceOfItsTime) {
  SoloRaidLeaderboardEntry e;
  e.rank = 1;
  e.playerName = "Ann";
  e.time = TimeSpan::FromSeconds(95);
  EXPECT_EQ(SoloRaidLeaderboardListItem::TimeText(e), ZVTool::ShowTimeSpan(e.time));
  // The time stays set on the entry, so this shows that the fast travel mark wins over a valid
  // time.
  e.didFastTravel = true;
  EXPECT_EQ(
      SoloRaidLeaderboardListItem::TimeText(e),
      LocalizationModel::GetLocalizedString("CLAN_SOLO_RAID_LEADERBOARD_FAST_TRAVEL_DESCRIPTION"));
}

TEST(SoloRaidScreensTest, LongerNamesShowSmaller) {
  struct Case {
    std::size_t characters;
    float size;
  };
  // The second argument, 30, is the size for names of up to 11 characters. The pairs 11 and 12,
  // and 15 and 16, sit on either side of a step, so moving either limit by one character fails
  // here.
  for (const Case& c : {Case{16, 19}, Case{15, 21}, Case{12, 25}, Case{11, 30}, Case{0, 30}}) {
    SCOPED_TRACE(c.characters);
    EXPECT_FLOAT_EQ(SoloRaidLeaderboardListItem::NameFontSize(c.characters, 30), c.size);
  }
}

TEST(SoloRaidScreensTest, TheWorldCompleteRowsTakeTheLastRaidCardAndWildcardEntries) {
  struct Case {
    const char* name;
    const char* reward;
    bool found;
    std::string cards, wildcards;
  };
  // The result reports raid cards alone: wildcards without cards return false, yet their text is
  // still filled in. Repeated entries are not summed, so 4 and then 6 cards give "6", not "10".
  const Case cases[] = {
      {"cards only", "RaidCard:3", true, "3", ""},
      {"cards and wildcards", "RaidCard:4,RaidWildcard:1", true, "4", "1"},
      {"the last of each counts", "RaidCard:4,RaidWildcard:1,RaidCard:6,RaidWildcard:2", true, "6",
       "2"},
      {"wildcards without cards", "RaidWildcard:2", false, "", "2"},
      {"neither", "Diamonds:5", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RewardClass reward(c.reward);
    // Both texts start as "x" so that an expected empty string proves the call cleared them.
    std::string cards = "x", wildcards = "x";
    EXPECT_EQ(SoloRaidVictoryScript::GetRaidCardRewards(&reward, cards, wildcards), c.found);
    EXPECT_EQ(cards, c.cards);
    EXPECT_EQ(wildcards, c.wildcards);
  }
  std::string cards, wildcards;
  // A null reward is a valid input and counts as having no cards.
  EXPECT_FALSE(SoloRaidVictoryScript::GetRaidCardRewards(nullptr, cards, wildcards));
  EXPECT_EQ(SoloRaidVictoryScript::IncreaseText("20", "25"),
            "20 <sprite name=whitearrow> <color=#ffd641>25</color>");
}

TEST(SoloRaidScreensTest, TheShownSkullParticleIsTheDifficultysUntilThereAreNoMore) {
  struct Case {
    int difficulty, count, shown;
  };
  // `count` means none is shown.
  for (const Case& c :
       {Case{1, 4, 0}, Case{4, 4, 3}, Case{5, 4, 4}, Case{0, 4, 0}, Case{2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.difficulty) + " of " + std::to_string(c.count));
    EXPECT_EQ(SoloRaidPortalScript::ShownSkullParticle(c.difficulty, c.count), c.shown);
  }
}

TEST(SoloRaidScreensTest, TheListCentresARowWithinItsEnds) {
  struct Case {
    const char* name;
    float depth, view, list, position;
  };
  // The position is the row's depth less half the view, held between 0 and the list's length less
  // the view. A depth of 5 gives 5 - 2 = 3; 0.5 gives -1.5, raised to 0; 9.5 gives 7.5, cut to 10
  // - 4 = 6. For a list of 3 in a view of 4 the far end would be -1, and 0 wins.
  const Case cases[] = {
      {"a row in the middle", 5.0f, 4.0f, 10.0f, 3.0f},
      {"the top row stays at the top", 0.5f, 4.0f, 10.0f, 0.0f},
      {"the bottom row stays at the bottom", 9.5f, 4.0f, 10.0f, 6.0f},
      {"a list shorter than its view", 1.0f, 4.0f, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(SoloRaidPanel::MiddlePosition(c.depth, c.view, c.list), c.position);
  }
}

TEST(SoloRaidScreensTest, ARowShowsRaidCardsRaisedByTheBonusAndTheBonusXpOnlyWhileSomeIsLeft) {
  struct Case {
    const char* name;
    const char* reward;
    double mult;
    int pool;
    std::vector<std::string> values;  // the icons' values, in order
    bool bonusText;
  };
  // Raised card counts round up: 3 at 1.5 is 4.5 and shows 5. Ten at 1.1 must still show 11,
  // although 1.1 has no exact binary form and a tiny excess would round up to 12. Raid XP has an
  // icon only while the pool is above zero.
  const Case cases[] = {
      {"three cards at one and a half", "RaidCard:3", 1.5, 0, {"5"}, false},
      {"ten cards at 1.1 are eleven, not twelve", "RaidCard:10", 1.1, 0, {"11"}, false},
      {"no bonus leaves the value", "RaidCard:3", 1.0, 0, {"3"}, false},
      {"a value that is no number stays as sent", "RaidCard:lots", 2.0, 0, {"lots"}, false},
      {"an empty pool hides the XP", "Diamonds:12,PlayerRaidXP:50", 1.0, 0, {"12"}, false},
      {"a pool shows the XP and its text",
       "Diamonds:12,PlayerRaidXP:50",
       1.0,
       1234,
       {"12", "50"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoloRaidFloorListItem::RewardView view =
        SoloRaidFloorListItem::ViewOfReward(RewardClass(c.reward), c.mult, c.pool);
    std::vector<std::string> values;
    for (const auto& [type, value] : view.icons) values.push_back(value);
    EXPECT_EQ(values, c.values);
    // The text is dereferenced below, so a wrong presence has to stop the test here.
    ASSERT_EQ(view.bonusXpText.has_value(), c.bonusText);
    if (c.bonusText) {
      const std::string& text = *view.bonusXpText;
      EXPECT_NE(text.find(LocalizationModel::GetLocalizedString("SOLO_RAID_BONUS_XP_POOL")),
                std::string::npos);
      // The figure in the text is what is left in the pool, with its thousands grouped, and not
      // the 50 XP of the reward.
      EXPECT_NE(text.find("1,234</color> XP"), std::string::npos) << text;
    }
  }
}

TEST(SoloRaidScreensTest, ARewardIconCountsOneForAnAvatarOrAnUnreadableValue) {
  const std::string x = "x<cspace=-0.5em> </cspace>";
  EXPECT_EQ(SoloRaidRewardListItem::CountText(RewardID::RaidCard, "3"), x + "3");
  // An avatar's value is its name, so the 7 in it must not be read as a count.
  EXPECT_EQ(SoloRaidRewardListItem::CountText(RewardID::Avatar, "Avatar7"), x + "1");
  EXPECT_EQ(SoloRaidRewardListItem::CountText(RewardID::Diamonds, "many"), x + "1");
}

TEST(SoloRaidScreensTest, ThePreviewLeavesOutRewardsThePlayerHasOrCannotWin) {
  // The hooks are shared by the whole program, so the three replaced here are kept and put back at
  // the end for the tests that follow.
  RewardListHooks& hooks = RewardListHooks::Get();
  const auto titleOwned = hooks.isTitleOwned;
  const auto isAvatar = hooks.isAvatar;
  const auto avatarOwned = hooks.isAvatarUnlocked;
  hooks.isTitleOwned = [](int title) { return title == 7; };
  hooks.isAvatar = [](const std::string& a) { return a == "AvatarA" || a == "AvatarB"; };
  hooks.isAvatarUnlocked = [](const std::string& a) { return a == "AvatarB"; };
  // Title 0 and the unreadable x are no titles, and title 7 is owned, which leaves title 8.
  // AvatarB is owned and Nobody is no avatar, which leaves AvatarA. Raid XP appears only with a
  // pool, marked as bonus, and the kept rewards stay in the order they were sent.
  const RewardClass rewards(
      "Diamonds:5,Title:0,Title:x,Title:7,Title:8,PlayerRaidXP:40,Avatar:AvatarA,Avatar:AvatarB,"
      "Avatar:Nobody");
  struct Case {
    int pool;
    std::vector<std::string> shown;
  };
  for (const Case& c :
       {Case{0, {"Diamonds:5", "Title:8", "Avatar:AvatarA"}},
        Case{10, {"Diamonds:5", "Title:8", "PlayerRaidXP:40+", "Avatar:AvatarA"}}}) {
    SCOPED_TRACE(c.pool);
    std::vector<std::string> shown;
    for (const auto& r : SoloRaidInfoSubpanel::ShownRewards(rewards, c.pool)) {
      shown.push_back(std::string(EnumName(r.type)) + ":" + r.value + (r.bonusXp ? "+" : ""));
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Put back by hand, so the checks above must not return early: a failing ASSERT in this test
  // would leave the fake hooks in place.
  hooks.isTitleOwned = titleOwned;
  hooks.isAvatar = isAvatar;
  hooks.isAvatarUnlocked = avatarOwned;
}

}  // namespace
