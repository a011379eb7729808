#pragma once
// The achievement, calendar and milestone models on the built-in documents, with the bonus
// engine and the player model, on a game clock the test sets.
#include <gtest/gtest.h>

#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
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

inline std::int64_t g_ticks = 0;
inline std::int64_t TestClock() {
  return g_ticks;
}

class AchievementsFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    serverOffset_ = ZVTime::serverOffset;
    ZVTime::serverOffset = TimeSpan();
    SetNow(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    DateTime::SetUtcClockForTesting(TestClock);
    RewardHooks::Get().queueMultiRewardAnimation =
        [](RewardAnimationInfoList, const std::string&, std::function<void()> onEnd) {
          if (onEnd) onEnd();
        };
    achievements = platform::GameObject::Create("AchievementModel")->AddComponent<AchievementModel>();
    calendar = platform::GameObject::Create("DailyRewardModel")->AddComponent<DailyRewardModel>();
    milestones = platform::GameObject::Create("MilestoneModel")->AddComponent<MilestoneModel>();
    SaveDict<ISavableGlobal> newGame;
    achievements->LoadFromSaveDict(newGame);
    calendar->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    for (platform::Component* c : std::initializer_list<platform::Component*>{
             achievements, calendar, milestones}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::serverOffset = serverOffset_;
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  void SetNow(const DateTime& now) { g_ticks = now.Ticks(); }
  DateTime Now() const { return DateTime(g_ticks, DateTimeKind::Utc); }

  AchievementModel* achievements = nullptr;
  DailyRewardModel* calendar = nullptr;
  MilestoneModel* milestones = nullptr;

 private:
  struct Vars {
    int unlockDaily = ServerVarsModel::unlockStageDailyAchievements;
    int resetTo = ServerVarsModel::dailyStreakResetTo;
    int overlay = ServerVarsModel::dailyRewardDayShowOverlay;
    void Restore() const {
      ServerVarsModel::unlockStageDailyAchievements = unlockDaily;
      ServerVarsModel::dailyStreakResetTo = resetTo;
      ServerVarsModel::dailyRewardDayShowOverlay = overlay;
    }
  } vars_;
  TimeSpan serverOffset_;
  testing_support::HookSnapshot<RewardHooks, GameFacts, PlayerScreensHooks, PlayerControllerHooks,
                                TalentHooks, PrestigeHooks, PrestigeScreenHooks, BonusHooks,
                                ServerGameState>
      hooks_;
};

}  // namespace achievements_test
