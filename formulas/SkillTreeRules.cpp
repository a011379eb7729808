/*
 * Prices talent levels and judges whole builds. CheckBuild goes over the levels twice: the first
 * pass checks each talent by itself and adds up the points of its branch, the second holds those
 * sums against the branch requirements. The total is compared with the points received last. The
 * first rule broken sets the error and ends the check, with ok still false.
 */
#include "formulas/SkillTreeRules.h"

#include <algorithm>

namespace SkillTreeRules {

namespace {

int Clamped(const std::vector<int>& entries, int level) {
  // Must come before the clamp, whose upper bound would be -1, below its lower one, which is
  // undefined.
  if (entries.empty()) return -1;
  const int index = std::clamp(level, 0, static_cast<int>(entries.size()) - 1);
  return entries[static_cast<size_t>(index)];
}

}  // namespace

int CostOf(const Talent& talent, int level) {
  return Clamped(talent.costs, level);
}
int StageOf(const Talent& talent, int level) {
  return Clamped(talent.stages, level);
}

long long InvestedPoints(const Talent& talent, int level) {
  long long total = 0;
  for (int k = 0; k < std::min(level, talent.maxLevel); ++k) {
    const int cost = CostOf(talent, k);
    // Adding a negative price would lower the total, so the sum is given up: costs 2, -1, 3 give 2
    // for level 1 and -1 for level 2.
    if (cost < 0) return -1;
    total += cost;
  }
  return total;
}

Verdict CheckBuild(const std::vector<Talent>& talents, const std::map<std::string, int>& levels,
                   long long maxStage, long long pointsReceived) {
  Verdict verdict;
  std::map<std::string, const Talent*> byName;
  // emplace keeps the first row when a name occurs twice.
  for (const Talent& talent : talents) byName.emplace(talent.name, &talent);
  auto levelOf = [&levels](const std::string& name) {
    auto it = levels.find(name);
    return it == levels.end() ? 0 : it->second;
  };
  std::map<std::string, long long> branchPoints;
  for (const auto& [name, level] : levels) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      verdict.error = "no such talent: " + name;
      return verdict;
    }
    const Talent& talent = *it->second;
    if (level < 0 || level > talent.maxLevel) {
      verdict.error = name + " cannot be at level " + std::to_string(level);
      return verdict;
    }
    const long long invested = InvestedPoints(talent, level);
    if (invested < 0) {
      verdict.error = name + " has a level that cannot be bought";
      return verdict;
    }
    // Level n reads entry n - 1, so level 3 needs the stage in stages[2].
    if (level > 0 && StageOf(talent, level - 1) > maxStage) {
      verdict.error = name + " level " + std::to_string(level) + " needs stage " +
                      std::to_string(StageOf(talent, level - 1));
      return verdict;
    }
    if (level > 0 && !talent.requirement.empty() && levelOf(talent.requirement) <= 0) {
      verdict.error = name + " needs " + talent.requirement;
      return verdict;
    }
    branchPoints[talent.branch] += invested;
    verdict.cost += invested;
  }
  // Needs its own pass, since a branch's sum is complete only after every talent is counted. A
  // talent's own points count too: costing 2 beside another of 3, it meets a requirement of 5.
  for (const auto& [name, level] : levels) {
    const Talent& talent = *byName.at(name);
    if (level > 0 && branchPoints[talent.branch] < talent.branchPointRequirement) {
      verdict.error = name + " needs " + std::to_string(talent.branchPointRequirement) +
                      " points in its branch";
      return verdict;
    }
  }
  if (verdict.cost > pointsReceived) {
    verdict.error = "the build costs " + std::to_string(verdict.cost) + " points; " +
                    std::to_string(pointsReceived) + " were received";
    return verdict;
  }
  verdict.ok = true;
  return verdict;
}

}  // namespace SkillTreeRules
