/*
 * Declares the objective, a clamped counter with a target, and the milestone that owns two lists
 * of them. Progress goes in by type through the milestone, which passes it to the matching
 * objective and requirement. IsCompleted and Collect then work from those counters. Both list
 * accessors hand out the stored vectors by reference, so a caller's edits change the milestone
 * itself.
 */
#pragma once
// A milestone of the server: its objectives (each a type with a count to reach), the display
// requirements the HUD waits for, the reward and the advanced start that collecting it grants.
#include <string>
#include <vector>

#include "achievements/AchievementTypes.h"
#include "platform/net/Json.h"
#include "rewards/RewardClass.h"

class MilestoneObjective {
 public:
  MilestoneObjective(MilestoneObjectiveType type, int currentProgress, int totalProgress,
                     bool dismissed, bool isEndgame);

  MilestoneObjectiveType Type() const { return type_; }
  int CurrentProgress() const { return current_; }
  // Stores the value as it is; AddProgress and SetProgress are the ones that clamp to 0 and the
  // total.
  void SetCurrentProgress(int value) { current_ = value; }
  int TotalProgress() const { return total_; }
  bool WasDismissed = false;
  bool IsEndgame = false;

  void AddProgress(int amount);
  void SetProgress(int amount);
  // A total of 0 is complete from the start, which matters for display requirements, where 0 is an
  // accepted total.
  bool IsComplete() const { return current_ >= total_; }
  float GetProgressPercent() const;

 private:
  MilestoneObjectiveType type_;
  int current_ = 0;
  int total_ = 0;
};

class MilestoneInfo {
 public:
  MilestoneInfo(int index, int advancedStart, std::vector<MilestoneObjective> objectives,
                std::vector<MilestoneObjective> displayRequirements, RewardClass reward,
                bool isCollected, std::string bundleId, std::string infodoc, bool isEndgame);

  int Index() const { return index_; }
  int AdvancedStart() const { return advancedStart_; }
  std::vector<MilestoneObjective>& Objectives() { return objectives_; }
  const std::vector<MilestoneObjective>& Objectives() const { return objectives_; }
  std::vector<MilestoneObjective>& DisplayRequirements() { return display_; }
  const std::vector<MilestoneObjective>& DisplayRequirements() const { return display_; }
  const RewardClass& Reward() const { return reward_; }
  bool IsCollected = false;
  std::string BundleID;
  std::string CurrentMilestoneInfodoc;
  bool IsEndgame = false;

  // The first of that type; without one a placeholder of type None that belongs to no list.
  MilestoneObjective& GetObjective(MilestoneObjectiveType type);
  MilestoneObjective& GetDisplayRequirement(MilestoneObjectiveType type);
  void AddProgress(MilestoneObjectiveType type, int amount);
  void SetProgress(MilestoneObjectiveType type, int amount);
  bool IsCompleted() const;
  // Marks the milestone collected only when its objectives are complete; a second call changes
  // nothing.
  void Collect();
  void SetWasDismissed(MilestoneObjectiveType type, bool dismissed);
  platform::Json GetDict() const;
  static platform::Json ObjectiveListToDict(const std::vector<MilestoneObjective>& list);

 private:
  MilestoneObjective* Find(std::vector<MilestoneObjective>& list, MilestoneObjectiveType type);

  int index_;
  int advancedStart_;
  std::vector<MilestoneObjective> objectives_;
  std::vector<MilestoneObjective> display_;
  RewardClass reward_;
  // Held by value so that the two getters can return a reference on a miss. Its total of 0 makes
  // SetProgress on it clamp to 0.
  MilestoneObjective placeholder_{MilestoneObjectiveType::None, 0, 0, false, false};
};
