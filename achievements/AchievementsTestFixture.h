/*
 * Builds the three models on top of the player fixture, with time standing at noon UTC on 1 May
 * 2026 until a test moves it. SetUp fixes the clock before it loads the models, because loading
 * the calendar already compares dates. TearDown destroys the models first, and only then puts back
 * the clock, the server variables and the hooks they used.
 */
#pragma once
// The achievement, calendar and milestone models on the built-in documents, with the bonus
// engine and the player model, on a game clock the test sets.
#include <gtest/gtest.h>

#include <optional>

#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/UtcClockTestSupport.h"
#include "foundation/ZVTime.h"
#include "player/bonus/BonusHooks.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardHooks.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/TalentHooks.h"
#include "testing/HookSnapshot.h"

namespace achievements_test {

class AchievementsFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    clock_.emplace(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    // Reports the animation as finished at once, so code that waits for `onEnd` carries on within
    // the same call.
    RewardHooks::Get().queueMultiRewardAnimation = [](RewardAnimationInfoList, const std::string&,
                                                      std::function<void()> onEnd) {
      if (onEnd) onEnd();
    };
    achievements =
        platform::GameObject::Create("AchievementModel")->AddComponent<AchievementModel>();
    calendar = platform::GameObject::Create("DailyRewardModel")->AddComponent<DailyRewardModel>();
    milestones = platform::GameObject::Create("MilestoneModel")->AddComponent<MilestoneModel>();
    // An empty save stands for a new game: the calendar starts at day 1 with DateTime::MinValue as
    // its last collection, which GetCollected reports as MISSED_COLLECT_RESET.
    SaveDict<ISavableGlobal> newGame;
    achievements->LoadFromSaveDict(newGame);
    calendar->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // The null check matters when SetUp stopped early and some models were never created.
    for (platform::Component* c :
         std::initializer_list<platform::Component*>{achievements, calendar, milestones}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    clock_.reset();
    vars_.Restore();
    // Comes after the models are gone, since the calendar's OnDestroy still releases the hook
    // slots it filled in Awake.
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  void SetNow(const DateTime& now) { clock_->Set(now); }
  DateTime Now() const { return clock_->Now(); }

  AchievementModel* achievements = nullptr;
  DailyRewardModel* calendar = nullptr;
  MilestoneModel* milestones = nullptr;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{ServerVarsModel::unlockStageDailyAchievements,
                                       ServerVarsModel::dailyStreakResetTo,
                                       ServerVarsModel::dailyRewardDayShowOverlay};
  // Empty outside SetUp and TearDown, so SetNow and Now may only be called between them.
  std::optional<testing_support::ManualUtcClock> clock_;
  // A member, so it exists before SetUp replaces the reward animation hook.
  testing_support::HookSnapshot<RewardHooks, GameFacts, PlayerScreensHooks, PlayerControllerHooks,
                                TalentHooks, PrestigeHooks, PrestigeScreenHooks, BonusHooks,
                                ServerGameState>
      hooks_;
};

}  // namespace achievements_test
