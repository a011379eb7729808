// The profile panel's last-season rank and badge counters, answered by the season models on the
// built-in ranking table, through the real profile panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "platform/ui/Button.h"
#include "profile/BadgeCounterListItemScript.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ProfilePanelTestFixture.h"
#include "profile/ProfileSeasonHooks.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using platform::GameObject;

// Nothing here installs the season hooks: a static initializer fills them before main runs, so
// each test checks them through what an opened member panel shows. The fixture underneath supplies
// the engine and the ranking table.
class ProfileSeasonFillsTest : public profile_test::ProfilePanelFixture<HolidayFixture> {
 protected:
  ClanMemberInfoPanel* Open(const platform::Json& rank, const platform::Json& badgeList) {
    ClanMember member;
    member.playerID = "OTHER";
    member.playerName = "Other";
    member.seasonRankPosInfo = rank;
    member.badges = badgeList;
    return PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
  }
  // Makes one badge record per rank, in the order given. Braced initializers run left to right, so
  // the event id reads `day` before the date increments it: the second rank gets "E2" and
  // 2026-03-02. The fixed "0" before the day keeps dates valid for up to nine ranks.
  static platform::Json Badges(std::initializer_list<int> ranks) {
    platform::Json list = platform::Json::array();
    int day = 1;
    for (int rank : ranks) {
      list.push_back({{"badge_id", rank},
                      {"holiday_event_id", "E" + std::to_string(day)},
                      {"date_acquired", "2026-03-0" + std::to_string(day++) + "T00:00:00Z"}});
    }
    return list;
  }
  // An empty handle counts as hidden, and so does an active object under an inactive parent.
  static bool Shown(const platform::Handle<GameObject>& go) {
    return go.Get() && go.Get()->activeInHierarchy();
  }

 private:
  // Takes the base fixture's `engine_`, which is constructed before this member.
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(ProfileSeasonFillsTest, TheLastSeasonShowsItsBadgeAndOnlyItsFrame) {
  // The expected position comes from the ranking table itself, so the own-record case below holds
  // without repeating the table's thresholds.
  const SeasonRankingInfo::PositionInfo* top = ranking->GetPositionInfo(0.001f, 1000000);
  ASSERT_NE(top, nullptr);
  struct Case {
    const char* name;
    platform::Json info;
    int position;
  };
  // The last three cases reach 0 by different ways: no known key at all, a position above the
  // badge ranks, and a value that is no integer and falls back to the default.
  const std::vector<Case> cases = {
      {"a ranking row", {{"PositionIndex", 3}}, 3},
      {"the own percentile and currency", {{"previous_rank", 0.001}, {"previous_currency", 1000000}},
       top->PositionIndex},
      {"not ranked", platform::Json::object(), 0},
      {"a position past the badges", {{"PositionIndex", 9}}, 0},
      {"not a number", {{"PositionIndex", "gold"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMemberInfoPanel* panel = Open(c.info, platform::Json::array());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->currentRankBadgeDisplayHolder), c.position > 0);
    EXPECT_EQ(Shown(panel->currentRankProfileFrameHolder), c.position > 0);
    for (size_t k = 0; k < panel->currentRankProfileFrames.size(); ++k) {
      // Frame k belongs to position k + 1: position 3 shows just k = 2, and position 0 shows none.
      EXPECT_EQ(Shown(panel->currentRankProfileFrames[k]), static_cast<int>(k) + 1 == c.position) << k;
    }
    // Every position names its rank's text, the unranked one too.
    const SeasonRankingInfo::PositionInfo* row = ranking->GetPositionInfo(c.position);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ProfileSeasonHooks::Get().lastSeasonRank(c.info).rankLocName, row->RankLocName);
    if (c.position > 0) {
      auto* badge = panel->currentRankBadgeDisplayHolder.Get()->GetComponentInChildren<SeasonBadgeDisplayScript>();
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(static_cast<int>(badge->Rank()), c.position);
    }
    // Closes this case's panel before the next one opens its own.
    panel->DestroyPanel();
  }
}

TEST_F(ProfileSeasonFillsTest, EachCounterCountsItsRanksBadgesAndFadesWithoutOne) {
  // Two gold, one bronze, one badge of no rank and one of a rank the table lacks.
  ClanMemberInfoPanel* panel = Open(platform::Json::object(), Badges({3, 1, 0, 3, 7}));
  ASSERT_NE(panel, nullptr);
  // Entry i stands for rank i + 1, so the two badges of rank 3 give "x2" in the third place. Ranks
  // 0 and 7 add to no counter, and a count of zero is what turns the fade on.
  const std::vector<std::pair<std::string, bool>> want = {
      {"x1", false}, {"x0", true}, {"x2", false}, {"x0", true}};
  ASSERT_EQ(panel->badgeListItemCounters.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    BadgeCounterListItemScript* counter = panel->badgeListItemCounters[i].Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetAssociatedRank(), static_cast<int>(i) + 1);
    EXPECT_EQ(counter->rankedBadgeCount.Get()->GetText(), want[i].first);
    EXPECT_EQ(Shown(counter->fadeObject), want[i].second);
    // Each counter shows its own rank's badge.
    auto* badge = counter->badgeDisplay.Get()->GetComponentInChildren<SeasonBadgeDisplayScript>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(static_cast<int>(badge->Rank()), static_cast<int>(i) + 1);
  }
}

TEST_F(ProfileSeasonFillsTest, TheDetailsButtonListsThePlayersBadges) {
  ClanMemberInfoPanel* panel = Open({{"PositionIndex", 2}}, Badges({2, 1}));
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine_, panel->badgeDetailButton.Get());
  SeasonBadgeListPanelScript* list = nullptr;
  // The press hands back no panel, so the dialog is looked up by type among the panels that exist.
  for (const auto& entry : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<SeasonBadgeListPanelScript*>(entry.Get())) list = found;
  }
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lastSeasonRank.PositionIndex, 2);
  // The dialog keeps both badges, though the first is drawn with the last season's rank and
  // ListedBadges leaves it out of the rows below.
  EXPECT_EQ(list->badges.size(), 2u);
}

}  // namespace
