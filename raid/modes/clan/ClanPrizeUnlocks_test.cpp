#include "raid/modes/clan/ClanPrizeUnlocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "raid/RaidTestFixture.h"

namespace {

using ClanPrizeUnlocks::BonusLevel;

class ClanPrizeUnlocksTest : public raid_test::RaidFixture {
 protected:
  // Listed with 4, 2 and 1 bonus stages, so walked 1, 2, 4.
  const std::vector<RaidFastCompletionInfo> thresholds{{3600, 4, 1}, {7200, 2, 1}, {14400, 1, 1}};
  const DateTime active = DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc);
};

TEST_F(ClanPrizeUnlocksTest, BonusLevelsFollowTheNextLevelWithoutSkippingOrRepeatingAcrossATier) {
  const int last = levels->GetNumberOfLevelsInTier(1);
  ASSERT_GE(last, 4);
  ASSERT_GE(levels->GetNumberOfLevelsInTier(2), 2);
  // A raid three levels before the tier's end: the next level is the one after it.
  const TierLevelKey next = levels->GetNextLevel(1, last - 3, false);
  ASSERT_EQ(next, (TierLevelKey{1, last - 2}));
  const std::vector<BonusLevel> expected{{{1, last - 1}, active.AddSeconds(14400)},
                                         {{1, last}, active.AddSeconds(7200)},
                                         {{2, 1}, active.AddSeconds(3600)},
                                         {{2, 2}, active.AddSeconds(3600)}};
  EXPECT_EQ(ClanPrizeUnlocks::BonusLevels(*levels, 1, next, thresholds, active), expected);
  EXPECT_TRUE(ClanPrizeUnlocks::BonusLevels(*levels, 1, next, {}, active).empty());
}

TEST_F(ClanPrizeUnlocksTest, TheLastTierListsNoLevelTwice) {
  const int tier = levels->MaxStandardRaidTier;
  const int count = levels->GetNumberOfLevelsInTier(tier);
  ASSERT_GE(count, 2);
  // Two levels before the end: only the last one can follow, however many stages are offered.
  const std::vector<BonusLevel> bonus =
      ClanPrizeUnlocks::BonusLevels(*levels, tier, {tier, count - 1}, thresholds, active);
  ASSERT_EQ(bonus.size(), 1u);
  EXPECT_EQ(bonus[0].level, (TierLevelKey{tier, count}));
}

TEST_F(ClanPrizeUnlocksTest, AFinalisedRaidCountsTheNextLevelAndTheThresholdsItBeat) {
  const int last = levels->GetNumberOfLevelsInTier(1);
  const TierLevelKey raid{1, last - 3};
  struct Case {
    const char* name;
    double beatenAfterSeconds;
    int unlocked;
  };
  for (const Case& c :
       {Case{"too slow for any", 20000, 1}, Case{"within the 1-stage row", 10000, 2},
        Case{"within the 2-stage row", 5000, 3}, Case{"within all three", 60, 5}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClanPrizeUnlocks::NumLevelsUnlocked(*levels, raid, thresholds, active,
                                                  active.AddSeconds(c.beatenAfterSeconds)),
              c.unlocked);
  }
  // A raid at a tier's last level counts from level 1 of the next tier.
  EXPECT_EQ(ClanPrizeUnlocks::NumLevelsUnlocked(*levels, {1, last}, {{3600, 1, 1}}, active,
                                                active.AddSeconds(60)),
            2);
}

// The documents list the fastest threshold first: walked from the last, the stages only grow.
TEST_F(ClanPrizeUnlocksTest, TheBuiltInThresholdsReadFastestFirst) {
  for (bool master : {false, true}) {
    SCOPED_TRACE(master ? "master tier" : "standard tiers");
    const std::vector<RaidFastCompletionInfo> rows = ClanPrizeUnlocks::FastCompletionInfos(master);
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_LT(rows[i - 1].raidDuration, rows[i].raidDuration);
      EXPECT_GE(rows[i - 1].bonusStages, rows[i].bonusStages);
    }
    EXPECT_GT(rows.front().bonusStages, 0);
  }
}

}  // namespace
