/*
 * Computes what a prestige at a given stage pays, in ordinary and in seasonal relics. The two base
 * amounts are independent formulas of the stage, and a result that is negative or not a number
 * becomes zero. Seasonal bonuses are then applied to a base the caller passes in: a gate decides
 * whether they count, the multiplier gives their size, and the payout rounds up once at the end.
 * Nothing is stored between calls.
 */
#include "formulas/PrestigeRelicFormula.h"

#include <algorithm>
#include <cmath>

namespace PrestigeRelicFormula {

ZVDouble BaseRelics(int stage, const RelicFormulaVars& v) {
  const double s = std::min(stage, v.relicsStageMax);
  if (s <= 0) return ZVDouble::Zero;
  const double linear = v.relicStageMult2 * (v.relicStageOffset + s);
  const double power1 =
      v.relicStageMult1 * std::pow(v.relicStageBase, std::pow(s, v.relicStageExpo));
  // The inner exponent grows with the stage until relicStageExpoMax3 caps it, with the default
  // variables near stage 8460.
  const double exponent = std::pow(
      s, std::min(v.relicStageExpoMax3,
                  v.relicStageExpo2 * (std::pow(s, v.relicStageExpo3) * v.relicStageMult3 + 1)));
  // The second power may leave the double range: it is taken on the big number.
  const ZVDouble power2 = ZVDouble::Pow(ZVDouble(v.relicStageBase2), exponent);
  const ZVDouble total = ZVDouble(linear) + ZVDouble(power1) + power2;
  // Early stages do go negative: at stage 1 the linear part is 1.5 * (-56 + 1) = -82.5, far more
  // than the two powers add.
  if (ZVDouble::IsNaN(total) || total < ZVDouble::Zero) return ZVDouble::Zero;
  return total;
}

double BaseSeasonalRelics(int stage, const SeasonalRelicFormulaVars& v) {
  const double value = v.seasonalRelicStageMult *
                       std::pow(v.seasonalRelicStageBase,
                                (v.seasonalRelicStageOffset + stage) * v.seasonalRelicStageExpMult);
  if (!std::isfinite(value) || value < 0) return 0;
  return value;
}

ZVDouble SeasonalRelicMultiplier(const SeasonalRelicBonuses& b) {
  ZVDouble r = b.fromPrestige;
  if (b.countedSteps > 0) r *= ZVDouble(std::pow(b.stepBase, b.countedSteps));
  return r * (ZVDouble(1) + b.additive);
}

// Tests heldSteps, not the countedSteps that the multiplier uses, so the two counts must not be
// swapped.
bool HasSeasonalRelicBonus(const SeasonalRelicBonuses& b) {
  return b.fromPrestige > ZVDouble(1) || b.additive > ZVDouble::Zero || b.heldSteps > 0;
}

ZVDouble SeasonalRelicBonus(const ZVDouble& base, const SeasonalRelicBonuses& b) {
  if (!HasSeasonalRelicBonus(b)) return ZVDouble::Zero;
  // Can be negative: a factor of 0.5 with steps held takes away from the base.
  return base * SeasonalRelicMultiplier(b) - base;
}

ZVDouble SeasonalRelicsOfPrestige(const ZVDouble& base, const SeasonalRelicBonuses& b) {
  const ZVDouble total = ZVDouble::Ceiling(base + SeasonalRelicBonus(base, b));
  if (ZVDouble::IsNaN(total) || total < ZVDouble::Zero) return ZVDouble::Zero;
  return total;
}

}  // namespace PrestigeRelicFormula
