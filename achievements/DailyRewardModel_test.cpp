// The login calendar: today's state by UTC dates, the days shown and the streak bonus, and the
// raw streak kept across a reload.
#include <gtest/gtest.h>

#include "achievements/AchievementsTestFixture.h"
#include "player/bonus/BonusModel.h"

namespace {

// The cases below only work out if the fixture's clock stands on 1 May 2026 UTC; the dates in each
// test are chosen around that day.
class DailyRewardModelTest : public achievements_test::AchievementsFixture {
 protected:
  // Reads only the calendar's own share of AllDamage, by its source id, so the bonus that a test
  // adds under "Test" is not measured directly.
  ZVDouble Share() {
    return bonuses->GetBonusFromModifierID(DailyRewardModel::kBonusSource, BonusType::AllDamage);
  }
};

// Only the UTC date counts, not the hours elapsed: 23:59 on 30 April is already yesterday, and
// 00:01 on 1 May is already today.
TEST_F(DailyRewardModelTest, CalendarStatesByDates) {
  struct Case {
    const char* name;
    DateTime last;
    DailyRewardState state;
  } cases[] = {
      {"yesterday late", DateTime(2026, 4, 30, 23, 59, 0, DateTimeKind::Utc),
       DailyRewardState::CAN_COLLECT_TODAY},
      {"today early", DateTime(2026, 5, 1, 0, 1, 0, DateTimeKind::Utc),
       DailyRewardState::COLLECTED_TODAY},
      {"two days ago", DateTime(2026, 4, 29, 12, 0, 0, DateTimeKind::Utc),
       DailyRewardState::MISSED_COLLECT_RESET},
      {"never", DateTime::MinValue, DailyRewardState::MISSED_COLLECT_RESET},
      {"tomorrow: the device clock is behind", DateTime(2026, 5, 2, 0, 0, 0, DateTimeKind::Utc),
       DailyRewardState::ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calendar->dailyRewardDateLastCollected = c.last;
    EXPECT_EQ(calendar->GetCollected(), c.state);
  }
}

// The exponent is the streak minus one, held at 14, so day 1 gives 1.1^0 = 1. The day shown fits a
// cycle back to dailyStreakResetTo after day 14: 15 shows 8, and 30 shows 9.
TEST_F(DailyRewardModelTest, StreakDaysGiveTheirExponentAndTheDayShown) {
  bonuses->ModifyBonus(BonusType::DamagePerConsecutiveLoginDay, ZVDouble(1.1), "Test", true);
  ServerVarsModel::dailyStreakResetTo = 8;
  // A collection dated today keeps the streak alive; with a missed date the share would be the
  // identity whatever the streak.
  calendar->dailyRewardDateLastCollected = DateTime(2026, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  struct Case {
    int streak;
    int exponent;
    int shown;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {15, 14, 8}, {30, 14, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    calendar->SetDailyRewardDayNumberToShow(c.streak);
    EXPECT_EQ(calendar->BonusExponent(), c.exponent);
    EXPECT_EQ(calendar->DailyRewardDayNumberToShow(), c.shown);
    EXPECT_NEAR(static_cast<double>(Share()), std::pow(1.1, c.exponent), 1e-9);
  }
  EXPECT_EQ(BonusHooks::Get().loginStreakCapped(), 14);
}

TEST_F(DailyRewardModelTest, TheRawStreakIsSavedSoTheBonusSurvivesAReload) {
  bonuses->ModifyBonus(BonusType::DamagePerConsecutiveLoginDay, ZVDouble(1.1), "Test", true);
  calendar->dailyRewardDateLastCollected = DateTime(2026, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  calendar->SetDailyRewardDayNumberToShow(20);
  SaveDict<ISavableGlobal> save;
  calendar->SaveToSaveDict(save);
  // The day is overwritten between save and load, so the 20 expected below can come only from the
  // save.
  calendar->SetDailyRewardDayNumberToShow(1);
  calendar->LoadFromSaveDict(save);
  EXPECT_EQ(calendar->currentDayNumber, 20);
  // Streak 20 would give 19 without the cap.
  EXPECT_EQ(calendar->BonusExponent(), 14);
  EXPECT_NEAR(static_cast<double>(Share()), std::pow(1.1, 14), 1e-9);
}

TEST_F(DailyRewardModelTest, AMissedDayGivesTheIdentityAndRestartsAtDayOne) {
  bonuses->ModifyBonus(BonusType::DamagePerConsecutiveLoginDay, ZVDouble(1.1), "Test", true);
  SaveDict<ISavableGlobal> save;
  save.Set("currentDayNumber", 9);
  // Eleven days before the fixture's today, so the saved streak of 9 is already lost when it is
  // loaded.
  save.Set("dailyRewardDateLastCollected", DateTime(2026, 4, 20, 8, 0, 0, DateTimeKind::Utc));
  save.Set("showWeek1Overlay", true);
  calendar->LoadFromSaveDict(save);
  EXPECT_EQ(Share(), ZVDouble::One);
  // Loading alone already gives the identity; this call is what puts the day back to 1 and clears
  // the overlay flag.
  calendar->RestartIfMissed();
  EXPECT_EQ(calendar->DailyRewardDayNumberToShow(), 1);
  EXPECT_FALSE(calendar->showWeek1Overlay);
  // A clock behind the last collection keeps the state and the identity.
  calendar->dailyRewardDateLastCollected = DateTime(2026, 5, 3, 8, 0, 0, DateTimeKind::Utc);
  calendar->SetDailyRewardDayNumberToShow(5);
  EXPECT_EQ(calendar->GetCollected(), DailyRewardState::ERROR);
  EXPECT_EQ(Share(), ZVDouble::One);
}

TEST_F(DailyRewardModelTest, TheBuiltInCalendarHasFourteenDays) {
  // The size together with the lookups proves that the keys are exactly 1 to 14, with no gap and
  // no extra day.
  EXPECT_EQ(calendar->allDailyRewardInfo.size(), 14u);
  for (int day = 1; day <= 14; ++day) EXPECT_TRUE(calendar->allDailyRewardInfo.count(day)) << day;
}

}  // namespace
