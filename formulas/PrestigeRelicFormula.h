#pragma once
// The relics a prestige pays for a stage, before bonuses. The client's estimate and the local
// server's grant share this one formula; each fills the variables from its own copy of the
// server variables.
#include "foundation/ZVDouble.h"

struct RelicFormulaVars {
  int relicsStageMax = 180000;
  double relicStageOffset = -56;
  double relicStageMult1 = 3;
  double relicStageMult2 = 1.5;
  double relicStageMult3 = 5e-7;
  double relicStageBase = 1.21;
  double relicStageBase2 = 1.002;
  double relicStageExpo = 0.48;
  double relicStageExpo2 = 1.005;
  double relicStageExpo3 = 1.1;
  double relicStageExpoMax3 = 1.0155;
};

struct SeasonalRelicFormulaVars {
  double seasonalRelicStageMult = 10;
  double seasonalRelicStageBase = 10;
  double seasonalRelicStageOffset = -180000;
  double seasonalRelicStageExpMult = 0.000098;
};

// What multiplies a prestige's seasonal relics, as the device totals its bonuses.
struct SeasonalRelicBonuses {
  ZVDouble fromPrestige = ZVDouble(1);  // the product of the prestige's seasonal relic factors
  ZVDouble additive = ZVDouble(0);      // the share more, summed
  int heldSteps = 0;                    // the season's multiplier steps before this prestige
  int countedSteps = 0;                 // the steps the multiplier counts (after this prestige)
  double stepBase = 1.0053;             // seasonalRelicMultiplierBase
};

namespace PrestigeRelicFormula {

// The base relics of a stage (not rounded, never below zero); stages above the cap pay the cap's.
ZVDouble BaseRelics(int stage, const RelicFormulaVars& vars);
// The base seasonal relics of a stage (no stage cap, never below zero, never NaN).
double BaseSeasonalRelics(int stage, const SeasonalRelicFormulaVars& vars);

// The factors times the step base to the counted steps (none when there are none), times one
// plus the share more.
ZVDouble SeasonalRelicMultiplier(const SeasonalRelicBonuses& bonuses);
// Whether the multiplier counts at all: a factor above one, a share more, or steps already held.
// Steps earned only by this prestige do not open it.
bool HasSeasonalRelicBonus(const SeasonalRelicBonuses& bonuses);
// What the bonuses add to `base` (none unless they count).
ZVDouble SeasonalRelicBonus(const ZVDouble& base, const SeasonalRelicBonuses& bonuses);
// A prestige's seasonal relics: the base and its bonus, rounded up.
ZVDouble SeasonalRelicsOfPrestige(const ZVDouble& base, const SeasonalRelicBonuses& bonuses);

}  // namespace PrestigeRelicFormula
