#pragma once
// The raid cards' rules that the game and the game server both compute from the same documents:
// the copies a level costs from the one shared cost table, the level a number of copies reaches,
// the price of one upgrade in copies and raid wildcards, an upgrade of every card as far as its
// copies go, and the raid XP that card levels are worth. Plain values only.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RaidCardFormulas {

// Entry k-1: the copies that buy level k from level k-1 (the first `MaxLevel` rows of the table).
using Costs = std::vector<int>;

// The cost of `level`, clamped into the list: entry 0 below 1, the last entry beyond it; 0 for
// an empty list.
int CostOfLevel(const Costs& costs, int level);

// The level that `cardCount` copies reach from `levelOffset` (below 1 counts as 1), paying each
// next level in turn while the copies last; never beyond the list's length.
int LevelForCardCount(const Costs& costs, int cardCount, int levelOffset);

// One upgrade of a card from `level` (at least 1, below `maxLevel`): the copies and wildcards it
// takes, copies first. None when the card is locked, at its maximum, or copies and wildcards
// together do not cover the cost.
struct UpgradePrice {
  int targetLevel = 0;
  int cost = 0;
  int copies = 0;
  int wildcards = 0;
};
std::optional<UpgradePrice> PriceUpgrade(const Costs& costs, int maxLevel, int level,
                                         int copiesHeld, int wildcardsHeld);

// Every level one card's copies buy from `level` without wildcards: the new level and the copies
// spent. A locked card (level below 1) buys nothing.
struct UpgradeAllResult {
  int level = 0;
  int copiesSpent = 0;
};
UpgradeAllResult UpgradeWithCopies(const Costs& costs, int maxLevel, int level, int copiesHeld);

// The raid XP of reaching each level above `fromLevel` up to `toLevel` (levels without a row give
// nothing); 0 when `toLevel` is not above `fromLevel`.
double RaidXpForLevels(const std::map<int, int>& xpPerLevel, int fromLevel, int toLevel);

// The raid player level a raid XP total reaches: from level 1, each next level whose experience
// cost (scaled by `costFactor`, rounded down) the total covers, while the levels run on without a
// gap. A negative total stays at level 1.
int PlayerLevelForXp(const std::map<int, double>& costPerLevel, double xp, double costFactor = 1.0);

// The share a card research posts at `level`: its base plus the step times the level, the
// product taken in single precision as the research screen takes it; `identity` below level 1.
double ResearchLevelAmount(float baseEffect, float effectPerLevel, int level, double identity);

// The raid XP thresholds' factor from the shares posted to it, multiplied together as the bonus
// type multiplies them (a share of 0 counts as none); 1 without a share.
double RaidLevelCostFactor(const std::vector<double>& shares);

}  // namespace RaidCardFormulas
