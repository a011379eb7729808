/*
 * Turns cost tables, weights, bonuses and research trees into plain results, keeping no state
 * between calls. The soul functions form a chain: SoulChance feeds SoulsForRun, whose result
 * SoulsGranted cuts down to the limits from PrestigeSoulCap and DailySoulCap. Missing rows, empty
 * weights and rejected trees come back as an empty optional, zeros, -1 or an error text.
 */
#include "formulas/TomeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TomeRules {

namespace {

// Casting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest is
// clamped first: 3e9 gives 2147483647.
int ToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

std::optional<int> UpgradeCost(const CostTable& costs, int rarity, int level, int maxLevel) {
  if (level >= maxLevel || rarity < 0 || rarity >= kRarityCount) return std::nullopt;
  // Rows are keyed by the level being reached, so a card at level 1 reads row 2.
  auto row = costs.find(level + 1);
  if (row == costs.end()) return std::nullopt;
  return row->second[static_cast<size_t>(rarity)];
}

std::array<float, kRarityCount> RarityChances(const std::array<int, kRarityCount>& weights) {
  std::array<float, kRarityCount> chances{};
  long long sum = 0;
  for (int weight : weights) sum += std::max(0, weight);
  if (sum <= 0) return chances;
  for (size_t i = 0; i < weights.size(); ++i) {
    chances[i] = static_cast<float>(std::max(0, weights[i])) / static_cast<float>(sum);
  }
  return chances;
}

int DrawWeighted(const std::vector<double>& weights, double roll) {
  double sum = 0;
  for (double weight : weights) sum += std::max(0.0, weight);
  if (!(sum > 0)) return -1;
  double point = std::clamp(roll, 0.0, 1.0) * sum;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    // A NaN weight fails this test, and max() above counted it as 0, so both loops agree on which
    // weights take part.
    if (!(weights[i] > 0)) continue;
    last = static_cast<int>(i);
    // With weights {1, 0, 3} and roll 0.5 the point is 2: index 0 leaves 1, index 1 is skipped,
    // and 1 < 3 gives index 2.
    if (point < weights[i]) return last;
    point -= weights[i];
  }
  // Reached when roll is 1 or rounding leaves the point past the end; the last positive weight
  // wins, so a trailing zero is not drawn.
  return last;
}

int SummonLevelFor(const std::map<int, int>& summonsRequired, long long numSummons) {
  int level = 1;
  // Levels are looked up one by one, so a gap in the keys ends the climb whatever the rows after
  // it ask.
  for (auto it = summonsRequired.find(level); it != summonsRequired.end();
       it = summonsRequired.find(level)) {
    if (numSummons < it->second) break;
    ++level;
  }
  return level;
}

float SoulChance(const SoulSettings& settings, const SoulBonuses& bonuses) {
  const float chance = (settings.baseDropChance + static_cast<float>(bonuses.chance)) *
                       static_cast<float>(bonuses.chanceMult);
  return chance > 0 ? chance : 0.0f;
}

int DailySoulCap(const SoulSettings& settings, const SoulBonuses& bonuses) {
  // The daily bonus loses its fraction before the multiplication: a cap of 10 with 0.9 added and
  // doubled is 20, not 21.
  const double cap =
      static_cast<double>(static_cast<float>(settings.maxPerDay + ToInt(bonuses.perDay)) *
                          static_cast<float>(bonuses.perDayMult));
  return ToInt(std::trunc(cap));
}

int PrestigeSoulCap(const SoulSettings& settings, const SoulBonuses& bonuses) {
  // Adding in double lets two large ints saturate in ToInt instead of overflowing.
  return ToInt(static_cast<double>(settings.maxPerPrestige) + ToInt(bonuses.perPrestige));
}

int SoulsForRun(float chance, long long stage, long long startStage) {
  const long long stages = std::max(0LL, stage - startStage);
  return ToInt(std::trunc(static_cast<double>(chance * static_cast<float>(stages))));
}

int SoulsGranted(int runSouls, int prestigeCap, int dailyCap, int collectedToday) {
  return std::max(0, std::min({runSouls, prestigeCap, dailyCap - collectedToday}));
}

ResearchVerdict CheckResearchTree(const std::vector<ResearchNode>& nodes,
                                  const std::map<int, int>& committed,
                                  const std::map<int, int>& target, long long pointsAvailable) {
  ResearchVerdict verdict;
  std::map<int, const ResearchNode*> byId;
  // emplace keeps the first node when an id repeats.
  for (const ResearchNode& node : nodes) byId.emplace(node.id, &node);
  auto levelIn = [](const std::map<int, int>& levels, int id) {
    auto it = levels.find(id);
    return it == levels.end() ? 0 : it->second;
  };
  // A prerequisite counts at its requested level, so it may be raised in the same request as the
  // node that needs it.
  auto targetOf = [&](int id) {
    auto it = target.find(id);
    return it == target.end() ? levelIn(committed, id) : it->second;
  };
  for (const auto& [id, level] : target) {
    auto found = byId.find(id);
    if (found == byId.end()) {
      verdict.error = "node " + std::to_string(id) + " is not in the tree";
      return verdict;
    }
    const ResearchNode& node = *found->second;
    const int from = levelIn(committed, id);
    if (level < from) {
      verdict.error = "node " + std::to_string(id) + " would fall below its level";
      return verdict;
    }
    if (level > node.maxLevel) {
      verdict.error = "node " + std::to_string(id) + " is above its maximum";
      return verdict;
    }
    // An unchanged node skips the prerequisite and cost checks, but its maximum was still checked
    // above.
    if (level == from) continue;
    for (int need : node.required) {
      auto prerequisite = byId.find(need);
      if (prerequisite == byId.end() || targetOf(need) < prerequisite->second->maxLevel) {
        verdict.error = "node " + std::to_string(id) + " needs node " + std::to_string(need);
        return verdict;
      }
    }
    // A negative price counts as 0, so that one node cannot pay for another.
    verdict.cost += static_cast<long long>(level - from) * std::max(0, node.pointsPerLevel);
  }
  if (verdict.cost > pointsAvailable) {
    verdict.error = "the research costs " + std::to_string(verdict.cost) + " points, " +
                    std::to_string(std::max(0LL, pointsAvailable)) + " are held";
    return verdict;
  }
  verdict.ok = true;
  return verdict;
}

}  // namespace TomeRules
