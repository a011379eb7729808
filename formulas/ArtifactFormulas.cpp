/*
 * Computes artifact prices, the levels a budget reaches, level effects and the salvage fee in
 * closed form, without looping over levels. The regular and seasonal curves each come with an
 * inverse, so a change to one side has to be made to the other. The functions keep no state.
 */
#include "formulas/ArtifactFormulas.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ArtifactFormulas {

ZVDouble RegularUpgradeCost(const ZVDouble& level, const ZVDouble& levels, double costCoef,
                            double costExpo) {
  const double share = costCoef / (costExpo + 1);
  const ZVDouble half(0.5);
  // For level 10, 5 levels, coefficient 1 and exponent 2: (15.5^3 - 10.5^3) / 3 = 855.4, so 855.
  ZVDouble price = ZVDouble(share) * (ZVDouble::Pow(level + levels + half, costExpo + 1) -
                                      ZVDouble::Pow(level + half, costExpo + 1));
  return ZVDouble::Floor(price);
}

ZVDouble RegularAffordableLevels(const ZVDouble& budget, const ZVDouble& level, double costCoef,
                                 double costExpo) {
  const double c = costCoef == 0 ? 1 : costCoef;
  const ZVDouble half(0.5);
  ZVDouble inner =
      budget * ZVDouble(costExpo + 1) / ZVDouble(c) + ZVDouble::Pow(level + half, costExpo + 1);
  return ZVDouble::Floor(ZVDouble::Pow(inner, 1 / (costExpo + 1)) - (level + half));
}

ZVDouble SeasonalRelicsAtLevel(const ZVDouble& level, double costCoef, double costExpo) {
  const double inner = std::pow(static_cast<double>(level) / costCoef, 1 / costExpo);
  return ZVDouble::Floor(ZVDouble::Pow(ZVDouble(10), inner));
}

ZVDouble SeasonalLevelsForRelics(const ZVDouble& relics, double costCoef, double costExpo) {
  // Rounding up makes good the relics lost to rounding down. With c 11 and x 2, level 20 gives
  // 22.3, so 22 relics, and 22 relics give 19.8, so level 20 again.
  return ZVDouble::Ceiling(ZVDouble(costCoef) * ZVDouble::Pow(ZVDouble::Log10(relics), costExpo));
}

ZVDouble SeasonalUpgradeCost(const ZVDouble& level, const ZVDouble& levels, double costCoef,
                             double costExpo) {
  return SeasonalRelicsAtLevel(level + levels, costCoef, costExpo) -
         SeasonalRelicsAtLevel(level, costCoef, costExpo);
}

int SalvageCost(int discoveries, double costBase, double baseScale, double powerBase,
                double logBase, int minimum, int maximum) {
  const double n = discoveries;
  const double raw = (std::pow(costBase, n) * n + std::pow(costBase, n + 1) * (n + 1)) * baseScale;
  // The minimum is added, not used as a lower bound. With no discoveries, bases 1.31, 2.93 and 8,
  // scale 10 and minimum 43, raw is 13.1 and x about 46.8, so the fee is 46.
  const double x = std::pow(powerBase, std::log(raw) / std::log(logBase)) + minimum;
  // A value past the int range (or not a number) is capped like any other large one.
  if (!std::isfinite(x) || x >= static_cast<double>(INT_MAX)) return maximum;
  return std::min(static_cast<int>(x), maximum);
}

ZVDouble EffectAtLevel(const ZVDouble& level, double effectPerLevel, double growthExpo) {
  return ZVDouble(effectPerLevel) * ZVDouble::Pow(level, growthExpo);
}

}  // namespace ArtifactFormulas
