#pragma once
// One hero class's improvement thresholds per ascension: the levels at which the damage takes a
// further multiplier, that multiplier, and the total reached there. Lookups clamp the ascension
// into the parsed range, so ascensions past the document's last use its last one.
#include <climits>
#include <map>
#include <vector>

#include "foundation/ZVDouble.h"

class LevelCurve {
 public:
  std::map<int, std::vector<int>> levels;
  std::map<int, std::vector<ZVDouble>> incrementalImprovAmounts;
  std::map<int, std::vector<ZVDouble>> totalImprovAmounts;
  int maxParsedAscension = -1;
  int minParsedAscension = INT_MAX;

  void AddEntry(int ascension, int level, const ZVDouble& amount,
                const ZVDouble& precalculatedAmount);
  // -1 when the ascension has no thresholds.
  int LevelReqCount(int ascension) const;
  // -1 when out of range.
  int GetLevelRequirementByIndex(int ascension, int index) const;
  // 1 when out of range.
  ZVDouble GetIncrementalImprovementByIndex(int ascension, int index) const;
  ZVDouble GetTotalImprovementByIndex(int ascension, int index) const;
  // The index of the highest threshold at or below the level; -1 below the first one.
  int GetLevelIndex(int ascension, int level) const;
  ZVDouble GetTotalImprovementByLevel(int ascension, int level) const;

 private:
  int Clamp(int ascension) const;
};
