// The season badge widgets: the picture of each rank, the badges the list dialog shows below the
// last season's rank, and a badge whose rank has no bonus shown without reading one.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;

// The acquisition line, by its text or by its id where no texts are loaded.
bool HasAcquired(const std::string& text) {
  // Either hit counts, so the check works the same with and without loaded texts.
  return text.find("Acquired") != std::string::npos || text.find("ACQUIRED_RANK_ON") != std::string::npos;
}

class SeasonBadgeScreensTest : public HolidayFixture {};

// The rank is set before UpdateBonusId runs on the badge. Day 9 gives the event id "E9" and the
// date 9 March 2026, UTC.
Badge Of(SeasonBadgeRank rank, int day) {
  Badge b;
  b.BadgeId = rank;
  b.HolidayEventId = "E" + std::to_string(day);
  b.AcquiredDate = DateTime(2026, 3, day, 0, 0, 0, DateTimeKind::Utc);
  b.UpdateBonusId();
  return b;
}

TEST_F(SeasonBadgeScreensTest, ThePictureShowsExactlyTheRanksBadge) {
  SeasonBadgeDisplayScript* display = SeasonBadgeDisplayScript::Create(platform::GameObject::Create("Holder"));
  ASSERT_NE(display, nullptr);
  // Rank 0 has no picture, so there all four must be off. The same display goes through the ranks
  // in turn, so each Init must also hide the picture of the rank before.
  for (int rank = 0; rank <= 4; ++rank) {
    SCOPED_TRACE(rank);
    display->Init(static_cast<SeasonBadgeRank>(rank));
    for (int i = 0; i < 4; ++i) {
      // Picture i belongs to rank i + 1: for rank 3 just element 2 is active.
      EXPECT_EQ(display->rankObjects[static_cast<size_t>(i)].Get()->activeSelf(), i + 1 == rank);
    }
  }
}

TEST_F(SeasonBadgeScreensTest, TheListLeavesOutTheLastSeasonsBadgeAndUnrankedOnes) {
  const std::vector<Badge> list = {Of(SeasonBadgeRank::Gold, 9), Of(SeasonBadgeRank::NonParticipant, 5),
                                   Of(SeasonBadgeRank::Bronze, 3), Of(SeasonBadgeRank::Silver, 1)};
  struct Case {
    int lastSeason;
    size_t rows;
  };
  // With last season's rank 3 the Gold badge drops out along with the unranked one, leaving Bronze
  // and Silver. With 0 just the unranked one goes, leaving three.
  for (const Case& c : {Case{3, 2}, Case{0, 3}}) {
    SCOPED_TRACE(c.lastSeason);
    EXPECT_EQ(SeasonBadgeListPanelScript::ListedBadges(c.lastSeason, list).size(), c.rows);
  }
  EXPECT_TRUE(SeasonBadgeListPanelScript::ListedBadges(2, {}).empty());
  // The month comes first and neither number is padded with a zero.
  EXPECT_EQ(SeasonRankingListItemScript::DateText(list[0].AcquiredDate), "3/9/2026");
}

TEST_F(SeasonBadgeScreensTest, ABadgeOfARankWithoutItsBonusShowsItsNameAlone) {
  // With the dictionary empty there is no bonus to find for Gold, yet the text must still carry
  // something.
  badges->BonusDict.clear();
  const std::string text = SeasonRankingListItemScript::Text(Of(SeasonBadgeRank::Gold, 2));
  EXPECT_FALSE(text.empty());
  EXPECT_FALSE(HasAcquired(text));
}

TEST_F(SeasonBadgeScreensTest, ARankedSeasonWithNoBadgesOpensWithoutADate) {
  PanelModel::allPanels().clear();
  SeasonRankingInfo::PositionInfo row;
  row.PositionIndex = 2;
  row.RankLocName = "Silver";
  auto* go = platform::GameObject::Create("Panel");
  auto* panel = go->AddComponent<SeasonBadgeListPanelScript>();
  panel->currentRankText = PanelKit::AddText(go, "Current", {0, 0, 0}, {1, 1});
  panel->badgeListText = PanelKit::AddText(go, "List", {0, 0, 0}, {1, 1});
  // The two labels are assigned before Init, which fills them. The empty badge list must still
  // leave a text in the list label.
  panel->Init(row, {});
  EXPECT_FALSE(HasAcquired(panel->currentRankText.Get()->GetText()));
  EXPECT_FALSE(panel->badgeListText.Get()->GetText().empty());
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
