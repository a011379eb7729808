#pragma once
// One tiered achievement: its ladder of requirements and diamond rewards, the tier reached (the
// number collected), the lifetime counter and its status. Collecting pays one tier at a time.
#include <functional>
#include <string>
#include <vector>

#include "achievements/AchievementTypes.h"
#include "foundation/ZVDouble.h"

class AchievementInfo {
 public:
  AchievementInfo(AchievementType type, std::vector<ZVDouble> requirement,
                  std::vector<int> diamondReward);

  AchievementType type;
  std::vector<ZVDouble> requirement;
  std::vector<int> diamondReward;
  int tier = 0;
  ZVDouble progress;
  AchievementStatus status = AchievementStatus::InProgress;

  // Raised by UpdateAchievement once the game has loaded; set by the model.
  std::function<void(AchievementType)> onUpdated;

  void AddProgress(const ZVDouble& amount);
  void SetProgress(const ZVDouble& amount, bool forceToSet);
  void UpdateAchievement();
  // The diamonds of the tier collected; 0 unless it was to be collected.
  int CollectAchievement();
  void SetStatus(AchievementStatus s);
  void SetTier(int t);

  ZVDouble GetCurrentTierRequirement() const;
  int GetCurrentTierDiamondReward() const;
  ZVDouble GetProgress() const;
  std::string GetProgressString() const;
  int GetDiamondsCollected() const;
  int TierCount() const { return static_cast<int>(requirement.size()); }
  std::string ToString() const;
};

// "1,10,1e3" as big numbers; an element that does not read counts as 0.
std::vector<ZVDouble> ParseRequirementList(std::string_view text);
// "5,10" as integers; an element that does not read counts as 0.
std::vector<int> ParseRewardList(std::string_view text);
