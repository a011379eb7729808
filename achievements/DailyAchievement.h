/*
 * Pairs one daily goal with the day's count towards it; the setters hold the count between 0 and
 * the requirement and mark the goal ToBeCollected once it is reached.
 */
#pragma once
// A daily achievement's definition (one row of "DailyAchievementInfo") and its tracker for the
// current day.
#include <algorithm>

#include "achievements/AchievementTypes.h"
#include "rewards/RewardClass.h"

struct DailyAchievementInfo {
  DailyAchievementType achievementType = DailyAchievementType::None;
  int requirement = 1;
  RewardClass rewardClass;
  bool isActive = false;
};

class DailyAchievementTracker {
 public:
  DailyAchievementTracker(const DailyAchievementInfo& info, AchievementStatus s)
      : definition(info), status(s) {
    // Progress is derived from the status: with a requirement of 5, a ToBeCollected or Completed
    // tracker starts at 5 and an InProgress one at 0.
    Progress = (s == AchievementStatus::ToBeCollected || s == AchievementStatus::Completed)
                   ? info.requirement
                   : 0;
  }

  DailyAchievementInfo definition;
  int Progress = 0;
  AchievementStatus status = AchievementStatus::InProgress;

  int Requirement() const { return definition.requirement; }
  void AddProgress(int increment) { SetProgress(Progress + increment); }
  void SetProgress(int value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a requirement of 5, 3 plus 4 stops at 5.
    Progress = std::clamp(value, 0, std::max(0, Requirement()));
    if (Progress == Requirement()) status = AchievementStatus::ToBeCollected;
  }
  void SetStatus(AchievementStatus s) { status = s; }
  void MarkCompleted() { status = AchievementStatus::Completed; }
  void UpdateInProgressStatus() {
    status = Progress == Requirement() ? AchievementStatus::ToBeCollected
                                       : AchievementStatus::InProgress;
  }
};
