// The upgrade-all run and the automatic buyer, on the manual clock.
#include "heroes/HelperTestFixture.h"

namespace {

using heroes_test::HelperFixture;

// Starts runs on the roster and steps the engine until the running flag clears. Each recorded
// status is a pair of running and reverse, in the order the delegate sent them.
class HelperUpgradeAllTest : public HelperFixture {
 protected:
  void RunToEnd() {
    ASSERT_TRUE(engine_.RunUntil([this] { return !roster->IsUpgradeAllHelpersRunning(); }, 5000));
  }
  std::vector<std::pair<bool, bool>> statuses;
  void ListenStatus() {
    // The connection is a member so that listening lasts as long as the test object.
    status_ = roster->AutoUpgradeStatusChangedDelegate.Connect(
        [this](bool running, bool reverse) { statuses.push_back({running, reverse}); });
  }

 private:
  platform::Connection status_;
};

TEST_F(HelperUpgradeAllTest, ARunLevelsTheHeroesLeavesTheRefundShareAndEndsCleanly) {
  ListenStatus();
  // Enough to take the fourth hero to level 40, so the cheaper heroes before it can spend most of
  // it and the refund share decides what is left.
  const ZVDouble budget = Hero(HelperID::H04).GetFullUpgradeCost(40, 0, 0);
  player->wallet().SetGold(budget);
  bool completed = false;
  roster->UpgradeAllHelpers(false, false, [&] { completed = true; });
  EXPECT_TRUE(roster->IsUpgradeAllHelpersRunning());
  engine_.Step();
  // The longer delay holds during the run; the check after RunToEnd shows that it is put back.
  EXPECT_EQ(roster->refreshDelaySeconds, HelperModel::refreshDelaySecondsUpgradeAllHelpers);
  RunToEnd();
  EXPECT_TRUE(completed);
  EXPECT_EQ(statuses, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  EXPECT_EQ(roster->refreshDelaySeconds, HelperModel::refreshDelaySecondsDefault);
  // The roster order comes first: the cheap heroes take the budget.
  EXPECT_GT(Hero(HelperID::H01).level, 0);
  EXPECT_GT(Hero(HelperID::H02).level, 0);
  EXPECT_GE(player->wallet().gold,
            budget * ZVDouble(ServerVarsModel::upgradeAllHelperRefundPercent));
  // The upper bound proves that gold was really spent, which the refund check alone would not.
  EXPECT_LT(player->wallet().gold, budget * ZVDouble(0.5));
  EXPECT_GT(roster->allHelperDPS, ZVDouble::Zero);
}

TEST_F(HelperUpgradeAllTest, ARunThatSpendsNothingLeavesTheGold) {
  // One gold buys nothing here, so the result also shows that the refund step leaves a wallet that
  // is already above the share.
  player->wallet().SetGold(ZVDouble(1));
  roster->UpgradeAllHelpers(false, false, {});
  RunToEnd();
  EXPECT_EQ(player->wallet().gold, ZVDouble(1));
}

TEST_F(HelperUpgradeAllTest, ASecondRunWhileOneRunsIsIgnored) {
  ListenStatus();
  player->wallet().SetGold(ZVDouble(1e6));
  roster->UpgradeAllHelpers(false, false, {});
  const DateTime started = roster->LastAutoUpgradeTime;
  int completions = 0;
  roster->UpgradeAllHelpers(false, true, [&] { ++completions; });
  // The ignored call must not push back the automatic buyer's clock.
  EXPECT_EQ(roster->LastAutoUpgradeTime, started);
  RunToEnd();
  EXPECT_EQ(completions, 0);
  // One start and one end, both from the first run.
  EXPECT_EQ(statuses.size(), 2u);
}

TEST_F(HelperUpgradeAllTest, AChallengeJoinLevelsEveryHeroOnTheWholeBudgetForFree) {
  // Sized to take H03 to level 20 by itself, a level it reaches only if H01 and H02 do not draw on
  // the same gold.
  const ZVDouble budget = Hero(HelperID::H03).GetFullUpgradeCost(20, 0, 0);
  player->wallet().SetGold(budget);
  roster->UpgradeAllHelpers(true, false, {});
  RunToEnd();
  EXPECT_EQ(player->wallet().gold, budget);
  // Each hero had the whole budget to itself: the cheap first hero got far more levels than a
  // shared budget would leave it.
  EXPECT_GE(Hero(HelperID::H03).level, 20);
  EXPECT_GT(Hero(HelperID::H01).level, Hero(HelperID::H03).level);
}

TEST_F(HelperUpgradeAllTest, AHeroAtTheMaximumAscendsOnlyWhenTheNextLevelIsAffordable) {
  HelperInfo& hero = Hero(HelperID::H01);
  hero.SetLevel(roster->maxHelperLevel());
  // Too little for a level after ascending, so the hero must stay at the maximum with its
  // ascension unchanged.
  player->wallet().SetGold(ZVDouble(10));
  roster->AutoBuyPerformHeroUpgrade(&hero, 0);  // unlocks the skills within reach, no more
  EXPECT_EQ(hero.ascensionLevel, 0);
  EXPECT_EQ(hero.level, roster->maxHelperLevel());
  EXPECT_TRUE(hero.GetListOfBuyableSkills().empty());
  // Three times the price of one level covers the level that has to follow the ascension.
  player->wallet().SetGold(hero.GetPurchaseCost(1) * ZVDouble(3));
  EXPECT_TRUE(roster->AutoBuyPerformHeroUpgrade(&hero, 0));
  EXPECT_EQ(hero.ascensionLevel, 1);
  EXPECT_GE(hero.level, 1);
}

TEST_F(HelperUpgradeAllTest, TheAutomaticBuyerChecksOnlyWhileItsBonusIsPresent) {
  roster->ToggleAutoUpgrade(true);
  // The flag is on, but without the bonus nothing polls.
  EXPECT_FALSE(roster->IsInvoking("DoAutoUpgradeLoop"));
  Post(BonusType::AutoBuyHeroes, 30, "TestAutoBuy");
  roster->ToggleAutoUpgrade(true);
  EXPECT_TRUE(roster->IsInvoking("DoAutoUpgradeLoop"));
  // It started a run at once (none ran before); the next waits for the interval.
  engine_.RunFor(0.3, 0.05);
  RunToEnd();
  const DateTime first = roster->LastAutoUpgradeTime;
  // Half a second is far below the bonus's 30 seconds, so the loop polls several times without
  // starting a run.
  engine_.RunFor(0.5, 0.05);
  EXPECT_EQ(roster->LastAutoUpgradeTime, first);
  // Called without an argument while the buyer is on, the toggle turns it off.
  roster->ToggleAutoUpgrade();
  EXPECT_FALSE(roster->IsAutoUpgradeOn);
  EXPECT_FALSE(roster->IsInvoking("DoAutoUpgradeLoop"));
}

}  // namespace
