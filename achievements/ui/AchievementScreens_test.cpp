// The clan-morale banner's raid tickets: the fairy task's tickets raised by the ticket boost,
// halves to the even neighbour, and 10 when the day has no fairy task; with the built-in tasks,
// what the day pays.
#include "achievements/ui/AchievementScreens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "achievements/AchievementsTestFixture.h"
#include "player/bonus/BonusModel.h"
#include "rewards/RewardClass.h"

namespace {

class MoraleTicketsTest : public achievements_test::AchievementsFixture {};

TEST_F(MoraleTicketsTest, TheFairyTasksTicketsRaisedByTheBoost) {
  struct Case {
    const char* name;
    const char* reward;  // the fairy task's reward; none without the task
    double boost;
    int shown;
  };
  const Case cases[] = {
      {"ten tickets, a quarter more", "RaidTicket:10", 0.25, 12},  // 12.5 to the even 12
      {"fourteen tickets, a quarter more", "RaidTicket:14", 0.25, 18},  // 17.5 to the even 18
      {"no fairy task", nullptr, 0.25, 12},
      {"no fairy task, no boost", nullptr, 0, 10},
      {"a fairy task paying no tickets", "Diamonds:5", 0.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    achievements->currentDailyAchievements.clear();
    if (c.reward) {
      DailyAchievementInfo info;
      info.achievementType = DailyAchievementType::ClickFairies;
      info.requirement = 5;
      info.rewardClass = RewardClass(c.reward);
      achievements->currentDailyAchievements.emplace(
          DailyAchievementType::ClickFairies,
          DailyAchievementTracker(info, AchievementStatus::InProgress));
    }
    BonusModel::instance()->ModifyBonus(BonusType::DailyTicketBoost, ZVDouble(c.boost), "Test");
    EXPECT_EQ(AchievementPanelScript::MoraleTickets(), c.shown);
  }
}

// With the built-in tasks, the banner promises what a day of them pays the clan: every task's
// tickets, each raised by the boost as the server raises it. It read 0 while four other tasks
// paid 3 each.
TEST_F(MoraleTicketsTest, TheBannerShowsTheTicketsTheDaysTasksPay) {
  for (double boost : {0.0, 0.25}) {
    SCOPED_TRACE(boost);
    // A new day: every active task, as the server lists them.
    achievements->ResetDailyAchievements(Now().AddDays(1), false);
    BonusModel::instance()->ModifyBonus(BonusType::DailyTicketBoost, ZVDouble(boost), "Test");
    int paid = 0;
    for (const auto& [type, tracker] : achievements->currentDailyAchievements) {
      const float tickets = tracker.definition.rewardClass.GetRewardCount(RewardID::RaidTicket);
      paid += static_cast<int>(std::nearbyint(tickets * (1 + static_cast<float>(boost))));
    }
    EXPECT_GT(paid, 0) << "the tasks pay a clan some tickets";
    EXPECT_EQ(AchievementPanelScript::MoraleTickets(), paid);
  }
}

}  // namespace
