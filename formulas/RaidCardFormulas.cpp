/*
 * Prices raid card levels and converts card copies and raid XP into levels. The cost table is
 * indexed from zero, so the cost of level k sits at entry k-1, and both the single upgrade and the
 * copies-only upgrade read it through the same clamped lookup. XP tables are maps keyed by level,
 * where a missing row has its own meaning in each function. All results depend on the arguments
 * alone.
 */
#include "formulas/RaidCardFormulas.h"

#include <algorithm>
#include <cmath>

namespace RaidCardFormulas {

int CostOfLevel(const Costs& costs, int level) {
  if (costs.empty()) return 0;
  // Must come before the cast below, which would turn a negative level into a huge index.
  if (level < 1) return costs.front();
  const size_t index = std::min(static_cast<size_t>(level), costs.size()) - 1;
  return costs[index];
}

int LevelForCardCount(const Costs& costs, int cardCount, int levelOffset) {
  int level = std::max(levelOffset, 1);
  long long left = cardCount;
  while (level < static_cast<int>(costs.size())) {
    // Entry `level` is the price of level + 1. With costs 1, 2, 4, 8 and 7 copies from level 1, 2
    // and 4 are paid, leaving 1; the 8 takes it below zero and the answer is 3.
    left -= costs[static_cast<size_t>(level)];
    if (left < 0) break;
    ++level;
  }
  return level;
}

std::optional<UpgradePrice> PriceUpgrade(const Costs& costs, int maxLevel, int level,
                                         int copiesHeld, int wildcardsHeld) {
  if (level < 1 || level >= maxLevel || costs.empty()) return std::nullopt;
  UpgradePrice price;
  price.targetLevel = level + 1;
  // A cost of at least 0 also keeps the clamp below valid, since its lower bound may not exceed
  // its upper one.
  price.cost = std::max(0, CostOfLevel(costs, price.targetLevel));
  price.copies = std::clamp(copiesHeld, 0, price.cost);
  price.wildcards = price.cost - price.copies;
  if (price.wildcards > std::max(0, wildcardsHeld)) return std::nullopt;
  return price;
}

UpgradeAllResult UpgradeWithCopies(const Costs& costs, int maxLevel, int level, int copiesHeld) {
  UpgradeAllResult result{level, 0};
  if (level < 1) return result;
  int left = std::max(0, copiesHeld);
  while (result.level < maxLevel) {
    const int cost = std::max(0, CostOfLevel(costs, result.level + 1));
    if (cost > left) break;
    left -= cost;
    result.copiesSpent += cost;
    ++result.level;
  }
  return result;
}

double RaidXpForLevels(const std::map<int, int>& xpPerLevel, int fromLevel, int toLevel) {
  double xp = 0;
  for (int level = fromLevel + 1; level <= toLevel; ++level) {
    // A missing row is skipped here, while in PlayerLevelForXp it ends the climb.
    auto it = xpPerLevel.find(level);
    if (it != xpPerLevel.end()) xp += it->second;
  }
  return xp;
}

int PlayerLevelForXp(const std::map<int, double>& costPerLevel, double xp, double costFactor) {
  int level = 1;
  if (xp < 0) return level;
  for (auto next = costPerLevel.find(level + 1); next != costPerLevel.end();
       next = costPerLevel.find(level + 1)) {
    // Thresholds are totals, so nothing is subtracted from xp. A row of 240 at factor 0.5 asks for
    // 120.
    if (xp < std::floor(costFactor * next->second)) break;
    ++level;
  }
  return level;
}

double ResearchLevelAmount(float baseEffect, float effectPerLevel, int level, double identity) {
  if (level < 1) return identity;
  const float linear = effectPerLevel * static_cast<float>(level);
  return static_cast<double>(baseEffect) + static_cast<double>(linear);
}

double RaidLevelCostFactor(const std::vector<double>& shares) {
  double factor = 1.0;
  for (double share : shares) {
    // Skipping zero keeps one empty share from wiping out the whole product.
    if (share != 0.0) factor *= share;
  }
  return factor;
}

}  // namespace RaidCardFormulas
