/*
 * Keeps the progress of objectives within their bounds and judges from it whether a milestone is
 * complete. A milestone holds two separate lists, objectives and display requirements, and a
 * change of progress is applied to both by type. Completion looks at the objectives alone. Lookups
 * that must return a reference fall back on one shared placeholder, while the counting methods
 * skip a type that is absent. GetDict writes the milestone out as JSON for the save.
 */
#include "achievements/MilestoneInfo.h"

#include <algorithm>

#include "foundation/GameFacts.h"

MilestoneObjective::MilestoneObjective(MilestoneObjectiveType type, int currentProgress,
                                       int totalProgress, bool dismissed, bool isEndgame)
    : WasDismissed(dismissed), IsEndgame(isEndgame), type_(type), total_(totalProgress) {
  // The upper bound is never below 0, because std::clamp needs its low bound not to exceed the
  // high one. current_ is set here, not in the initializer list, since it is declared before
  // total_.
  current_ = std::clamp(currentProgress, 0, std::max(0, total_));
  if (type_ == MilestoneObjectiveType::ReachStageX) {
    // The endgame season's best stage is the season's; without seasons it is the player's.
    const int reference = GameFacts::Get().seasonalMaxStageReached();
    // The stage reached can only raise the count. With a total of 100 and a progress of 40, a
    // reference of 60 gives 60 and one of 150 gives 100.
    if (reference > current_) current_ = std::clamp(reference, 0, std::max(0, total_));
  }
  // BeInAClan would start complete in a clan; without the clans the player is in none.
}

// A negative amount takes progress away, down to 0 at the lowest.
void MilestoneObjective::AddProgress(int amount) {
  SetProgress(current_ + amount);
}

void MilestoneObjective::SetProgress(int amount) {
  current_ = std::clamp(amount, 0, std::max(0, total_));
}

// A fraction from 0 to 1 rather than a percentage: 3 of 4 gives 0.75. A total below 1 returns 0
// and so avoids the division.
float MilestoneObjective::GetProgressPercent() const {
  if (total_ < 1) return 0.0f;
  return static_cast<float>(current_) / static_cast<float>(total_);
}

MilestoneInfo::MilestoneInfo(int index, int advancedStart, std::vector<MilestoneObjective> o,
                             std::vector<MilestoneObjective> d, RewardClass reward,
                             bool isCollected, std::string bundleId, std::string infodoc,
                             bool isEndgame)
    : IsCollected(isCollected),
      BundleID(std::move(bundleId)),
      CurrentMilestoneInfodoc(std::move(infodoc)),
      IsEndgame(isEndgame),
      index_(index),
      advancedStart_(advancedStart),
      objectives_(std::move(o)),
      display_(std::move(d)),
      reward_(std::move(reward)) {}

// The pointer leads into the list itself, so it holds only as long as that vector is not changed.
MilestoneObjective* MilestoneInfo::Find(std::vector<MilestoneObjective>& list,
                                        MilestoneObjectiveType type) {
  for (MilestoneObjective& objective : list) {
    if (objective.Type() == type) return &objective;
  }
  return nullptr;
}

MilestoneObjective& MilestoneInfo::GetObjective(MilestoneObjectiveType type) {
  if (MilestoneObjective* found = Find(objectives_, type)) return *found;
  // Each miss overwrites the placeholder, so a value written to it is not kept, and an earlier
  // reference to it now shows the fresh one.
  placeholder_ = MilestoneObjective(MilestoneObjectiveType::None, 0, 0, false, IsEndgame);
  return placeholder_;
}

MilestoneObjective& MilestoneInfo::GetDisplayRequirement(MilestoneObjectiveType type) {
  if (MilestoneObjective* found = Find(display_, type)) return *found;
  placeholder_ = MilestoneObjective(MilestoneObjectiveType::None, 0, 0, false, IsEndgame);
  return placeholder_;
}

// Each list clamps to its own total: at a progress of 8, an objective of 10 stands at 8 while a
// requirement of 5 stands at 5.
void MilestoneInfo::AddProgress(MilestoneObjectiveType type, int amount) {
  if (MilestoneObjective* o = Find(objectives_, type)) o->AddProgress(amount);
  if (MilestoneObjective* d = Find(display_, type)) d->AddProgress(amount);
}

void MilestoneInfo::SetProgress(MilestoneObjectiveType type, int amount) {
  if (MilestoneObjective* o = Find(objectives_, type)) o->SetProgress(amount);
  if (MilestoneObjective* d = Find(display_, type)) d->SetProgress(amount);
}

// all_of is true for an empty list, so a milestone built without objectives would count as
// complete.
bool MilestoneInfo::IsCompleted() const {
  return std::all_of(objectives_.begin(), objectives_.end(),
                     [](const MilestoneObjective& o) { return o.IsComplete(); });
}

void MilestoneInfo::Collect() {
  if (!IsCollected && IsCompleted()) IsCollected = true;
}

void MilestoneInfo::SetWasDismissed(MilestoneObjectiveType type, bool dismissed) {
  GetObjective(type).WasDismissed = dismissed;
}

platform::Json MilestoneInfo::ObjectiveListToDict(const std::vector<MilestoneObjective>& list) {
  platform::Json dict = platform::Json::object();
  for (const MilestoneObjective& o : list) {
    // The key is the type's name, so two objectives of one type would share one entry and the
    // later would win.
    dict[std::string(EnumName(o.Type()))] = {{"accomplished", o.CurrentProgress()},
                                             {"completion_requirement", o.TotalProgress()},
                                             {"was_dismissed", o.WasDismissed}};
  }
  return dict;
}

platform::Json MilestoneInfo::GetDict() const {
  return {{"milestone_index", index_},
          {"objectives", ObjectiveListToDict(objectives_)},
          {"display_requirements", ObjectiveListToDict(display_)},
          {"reward_string", reward_.RewardString.value_or("")},
          {"collected", IsCollected},
          {"bundle_id", BundleID},
          {"infodocs_name", CurrentMilestoneInfodoc},
          {"advanced_start", advancedStart_}};
}
