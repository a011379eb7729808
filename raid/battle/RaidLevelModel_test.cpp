/*
 * Checks the raid level model and its ticket, prize and fast-completion tables against small
 * worked inputs. A test reads the fixture's built-in tables, or replaces them through Ladder or
 * its own rows, or parses a stand-alone table. Replacing follows a fixed order: parse the rows,
 * clear isInit, call OnGameLoaded, then set the hooks the model asks. Lookups expected to fail are
 * made under a log capture, so both the empty answer and the logged message are checked.
 */
#include "raid/battle/RaidLevelModel.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidTestFixture.h"
#include "testing/LogCapture.h"

namespace {

class RaidLevelModelTest : public raid_test::RaidFixture {
 protected:
  // Standard tiers 1 to `tiers` with `levels` levels each; a master tier when `master` > 0.
  void Ladder(int tiers, int levels, int master, bool season) {
    std::string rows = "TierID,LevelID,AreaID,BaseHP\n";
    for (int t = 1; t <= tiers; ++t)
      for (int l = 1; l <= levels; ++l)
        rows += std::to_string(t) + "," + std::to_string(l) + ",Area1,100\n";
    std::string masterRows = "TierID,LevelID,AreaID\n";
    if (master > 0) masterRows += std::to_string(master) + ",1,Area4\n";
    // The master table is parsed even when it holds only its header. The built-in data has master
    // tier 6, and the test without master rows counts on that being gone.
    levels_ = levels;
    model().ParseRaidLevelInfo(InfoDocs::ParseInfoDoc("RaidLevelInfo", rows), false);
    model().ParseRaidLevelInfo(InfoDocs::ParseInfoDoc("RaidMasterTierLevelInfo", masterRows), true);
    // Cleared before OnGameLoaded so that what the model derives from its rows is built again from
    // the new ones.
    model().isInit = false;
    model().OnGameLoaded();
    // The flag is captured by value because the model keeps the hook after Ladder has returned.
    model().IsMasterTierActiveAndRunning = [season] { return season; };
  }
  RaidLevelModel& model() { return *levels; }
  int levels_ = 0;
};

TEST_F(RaidLevelModelTest, BuiltInLadder) {
  EXPECT_EQ(model().MaxStandardRaidTier, 5);
  EXPECT_EQ(model().GetMasterTier(), 6);
  for (int tier = 1; tier <= 5; ++tier) {
    SCOPED_TRACE(tier);
    EXPECT_GE(model().GetNumberOfLevelsInTier(tier), 8);
    EXPECT_LE(model().GetNumberOfLevelsInTier(tier), 12);
  }
  const RaidLevelInfo* row = model().GetRaidLevelInfo(2, 3);
  ASSERT_NE(row, nullptr);
  EXPECT_GT(row->BaseHP, 0);
  EXPECT_FALSE(row->EnemyIDs.empty());
  // The capture must exist before the failing lookup, or its message would be missed. A missing
  // pair gives null and a log entry, not a crash.
  testing_support::LogCapture logs;
  EXPECT_EQ(model().GetRaidLevelInfo(5, 99), nullptr);
  EXPECT_TRUE(logs.Contains("allCombinedRaidLevelInfo does not contain level info for Tier, Level: 5, 99"));
  EXPECT_TRUE(model().TicketBoostInfo.FindBonus(60, 3).has_value());
}

TEST_F(RaidLevelModelTest, TierArithmetic) {
  struct Case {
    bool season;
    int nextOf5, nextOf6Circular, previousOf6, previousOf1Circular, tiers, clamped9, clamped0;
  };
  // In season the ladder runs 1 to 6: 5 leads to 6, 6 wraps to 1, 1 wraps back to 6, and 9 clamps
  // to 6. Out of season it ends at 5, so 5 stays 5 and 9 clamps to 5. Tier 0 clamps to 1 in both.
  const Case cases[] = {{true, 6, 1, 5, 6, 6, 6, 1}, {false, 5, 1, 5, 5, 5, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    Ladder(5, 3, 6, c.season);
    EXPECT_EQ(model().GetNextTier(5, false), c.nextOf5);
    // Stepping on from tier 6 is checked only while that tier is part of the ladder.
    if (c.season) {
      EXPECT_EQ(model().GetNextTier(6, true), c.nextOf6Circular);
    }
    EXPECT_EQ(model().GetPreviousTier(6, false), c.previousOf6);
    EXPECT_EQ(model().GetPreviousTier(1, true), c.previousOf1Circular);
    EXPECT_EQ(model().GetNumberOfTiers(), c.tiers);
    EXPECT_EQ(model().GetClampedTier(9), c.clamped9);
    EXPECT_EQ(model().GetClampedTier(0), c.clamped0);
    // Without wrapping, the step down from tier 1 gives 0, which is no tier: a caller must check
    // for it.
    EXPECT_EQ(model().GetPreviousTier(1, false), 0);
  }
  Ladder(5, 3, 6, false);
  // The last level of the last tier leads to itself whichever flag is passed, while 2-3 runs on
  // into 3-1.
  EXPECT_EQ(model().GetNextLevel(5, 3, false), (TierLevelKey{5, 3}));
  EXPECT_EQ(model().GetNextLevel(5, 3, true), (TierLevelKey{5, 3}));
  EXPECT_EQ(model().GetNextLevel(2, 3, false), (TierLevelKey{3, 1}));
  EXPECT_FALSE(model().DoesNextTierExist(5));
}

TEST_F(RaidLevelModelTest, PracticeTierAndLevel) {
  Ladder(4, 10, 0, false);
  // Player raid level 5 of at most 8, on four tiers of ten levels, is expected to practise at tier
  // 3, level 5.
  model().PlayerRaidLevelAndMax = [] { return std::pair{5, 8}; };
  EXPECT_EQ(model().GetPracticeArenaTier(), 3);
  EXPECT_EQ(model().GetPracticeArenaLevel(), 5);
}

// With no master rows the master tier is -1, and -1 still counts as master. Its labels therefore
// use the master strings, which take the level alone.
TEST_F(RaidLevelModelTest, NoMasterRowsMakesMinusOneTheMasterTier) {
  Ladder(3, 2, 0, false);
  EXPECT_EQ(model().GetMasterTier(), -1);
  EXPECT_TRUE(model().IsMasterTier(-1));
  EXPECT_EQ(model().GetLocalizedTierLevelLabel(-1, 2),
            LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_LEVEL", 2));
  EXPECT_EQ(model().GetLocalizedTierLabel(-1), LocalizationModel::GetLocalizedString("MASTER_TIER"));
}

TEST_F(RaidLevelModelTest, AreaIcons) {
  // Level 1-2 comes twice and one row has tier 0. Tier 1 must still count four levels, so the
  // repeat adds nothing.
  model().ParseRaidLevelInfo(
      InfoDocs::ParseInfoDoc("RaidLevelInfo", "TierID,LevelID,AreaID\n1,1,Area1\n1,2,Area2\n"
                                              "1,3,Area1\n1,4,Area1\n1,2,Area2\n0,5,Area1\n"),
      false);
  model().isInit = false;
  model().OnGameLoaded();
  RaidAreaInfo area;
  area.AreaID = RaidArea::Area1;
  area.IconCount = 2;
  EXPECT_EQ(model().GetNumberOfLevelsInTier(1), 4);
  // Area1 is met at levels 1, 3 and 4, its first, second and third time. With two icons the
  // numbers run 1, 2 and then 1 again.
  EXPECT_EQ(model().GetAreaIcon(1, 1, area), "Area1_1");
  EXPECT_EQ(model().GetAreaIcon(1, 3, area), "Area1_2");
  EXPECT_EQ(model().GetAreaIcon(1, 4, area), "Area1_1");
  testing_support::LogCapture logs;
  EXPECT_EQ(model().GetNumberOfAreaOccurences(1, 9, RaidArea::Area1), 0);
  EXPECT_TRUE(logs.Contains("areaCountDict does not contain TierLevelKey(1, 9)"));
}

TEST_F(RaidLevelModelTest, TicketBoostsAndPrizes) {
  testing_support::LogCapture logs;
  RaidTicketBoostInfo boosts;
  // The amounts come unsorted, 20, 5, 10, yet lookups treat them as 5, 10, 20. So 12 tickets earn
  // the 10 step at index 1, 4 earn none, and the next step above 10 is 20. The tier 2 cells, one
  // without a value, one None and one empty, give no bonus, but the tier keeps an empty list.
  boosts.ParseInfoDoc(InfoDocs::ParseInfoDoc("RaidTicketBoostInfo",
                                             "TicketAmount,BonusTier1,BonusTier2\n"
                                             "20,AllRaidDamage:0.3,AllRaidDamage\n"
                                             "5,AllRaidDamage:0.1,None:1\n"
                                             "10,AllRaidDamage:0.2,\n"),
                      {1, 2});
  EXPECT_EQ(boosts.FindBonus(12, 1)->TicketAmount, 10);
  EXPECT_FALSE(boosts.FindBonus(4, 1));
  EXPECT_EQ(boosts.GetMinTicketBoostInfo(1, 10)->TicketAmount, 20);
  EXPECT_EQ(boosts.GetMaxTicketBoostInfo(1)->TicketAmount, 20);
  EXPECT_FALSE(boosts.GetTicketBonusAtIndex(1, 3));
  EXPECT_EQ(boosts.GetTicketBonusIndex(1, *boosts.FindBonus(12, 1)), 1);
  EXPECT_TRUE(boosts.allTicketBonus.at(2).empty());
  // Tier 7 was not among the tiers parsed, so no ticket amount finds a bonus there.
  EXPECT_FALSE(boosts.FindBonus(100, 7));
  RaidPrizeData prize;
  prize.XPPlayerReward = 500;
  prize.CardPlayerReward = 3;
  prize.TicketClanReward = 9;
  // The clan's ticket reward is left out: the list holds the player's own rewards, raid XP before
  // cards.
  EXPECT_EQ(prize.GetAllRewardValues(),
            (std::vector<RaidPrizeData::Prize>{{"playerRaidXP", 500, "PLAYER_RAID_XP"},
                                               {"SingleCard", 3, "CARDS"}}));
  const InfoDoc fast = InfoDocs::ParseInfoDoc(
      "RaidFastCompletionBonusStagesInfo", "RaidDuration,BonusStages,ClanXPMultiplier\n60,2,1.5\n60,,1\n");
  EXPECT_TRUE(RaidFastCompletionInfo::TryParse(fast, 0));
  // The second row has no bonus stages, so it is refused.
  EXPECT_FALSE(RaidFastCompletionInfo::TryParse(fast, 1));
}

}  // namespace
