#pragma once
// One row of the A/B document "GorakScalingInfo": from its stage on (until the next row's), two
// bonuses and optional overrides of the health variance and the bosses' theme multipliers.
#include <string_view>
#include <vector>

#include "data/InfoDoc.h"
#include "player/bonus/Bonus.h"

struct GorakScalingInfo {
  int stage = 0;
  BonusModifier bonusA;
  BonusModifier bonusB;
  float variance = -1.0f;                      // below 0: the server variable applies
  std::vector<float> themeMultiplierSequence;  // empty: the server variable applies

  // A missing or bad cell keeps its default; a bad cell is logged.
  static GorakScalingInfo FromRow(const InfoDoc& doc, int row);
  // Whole numbers separated by commas. Anything else is dropped; so is a number below 1, which
  // would give a boss no health (logged).
  static std::vector<float> ParseSequence(std::string_view text, std::string_view where);
};
