/*
 * Stores improvement thresholds in three maps of parallel lists and answers lookups by index or by
 * level. AddEntry appends to all three, so an index found in the level list also fits both amount
 * lists. A lookup by level finds the index first, then the amount; misses give -1 for levels and
 * counts, and 1 for multipliers.
 */
#include "heroes/LevelCurve.h"

#include <algorithm>

int LevelCurve::Clamp(int ascension) const {
  // Before the first entry the range is inverted (-1 against INT_MAX), and std::clamp is undefined
  // for that, so the ascension passes through and the map lookup misses.
  if (maxParsedAscension < minParsedAscension) return ascension;
  return std::clamp(ascension, minParsedAscension, maxParsedAscension);
}

void LevelCurve::AddEntry(int ascension, int level, const ZVDouble& amount,
                          const ZVDouble& precalculatedAmount) {
  // Levels must arrive in ascending order within an ascension, because GetLevelIndex searches them
  // with a binary search.
  levels[ascension].push_back(level);
  incrementalImprovAmounts[ascension].push_back(amount);
  totalImprovAmounts[ascension].push_back(precalculatedAmount);
  minParsedAscension = std::min(minParsedAscension, ascension);
  maxParsedAscension = std::max(maxParsedAscension, ascension);
}

int LevelCurve::LevelReqCount(int ascension) const {
  auto it = levels.find(Clamp(ascension));
  return it == levels.end() ? -1 : static_cast<int>(it->second.size());
}

int LevelCurve::GetLevelRequirementByIndex(int ascension, int index) const {
  auto it = levels.find(Clamp(ascension));
  if (it == levels.end() || index < 0 || index >= static_cast<int>(it->second.size())) return -1;
  return it->second[static_cast<size_t>(index)];
}

namespace {
ZVDouble EntryOrOne(const std::map<int, std::vector<ZVDouble>>& map, int ascension, int index) {
  auto it = map.find(ascension);
  if (it == map.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
    return ZVDouble::One;
  }
  return it->second[static_cast<size_t>(index)];
}
}  // namespace

ZVDouble LevelCurve::GetIncrementalImprovementByIndex(int ascension, int index) const {
  return EntryOrOne(incrementalImprovAmounts, Clamp(ascension), index);
}

ZVDouble LevelCurve::GetTotalImprovementByIndex(int ascension, int index) const {
  return EntryOrOne(totalImprovAmounts, Clamp(ascension), index);
}

int LevelCurve::GetLevelIndex(int ascension, int level) const {
  auto it = levels.find(Clamp(ascension));
  if (it == levels.end()) return -1;
  const std::vector<int>& list = it->second;
  // With thresholds 10, 25 and 50, level 25 stops at position 2 and gives index 1; level 9 stops
  // at 0 and gives -1.
  auto upper = std::upper_bound(list.begin(), list.end(), level);
  return static_cast<int>(upper - list.begin()) - 1;
}

ZVDouble LevelCurve::GetTotalImprovementByLevel(int ascension, int level) const {
  if (totalImprovAmounts.find(Clamp(ascension)) == totalImprovAmounts.end()) return ZVDouble::One;
  // An index of -1, below the first threshold, comes back as the neutral 1.
  return GetTotalImprovementByIndex(ascension, GetLevelIndex(ascension, level));
}
