#pragma once
// The price curves of artifact levels, shared by the client's records and the local server,
// which prices every upgrade itself. Pure functions of the document's parameters.
#include "foundation/ZVDouble.h"

namespace ArtifactFormulas {

// Relics for `levels` levels from `level` on: the integral of c * (l + 0.5)^x, rounded down.
ZVDouble RegularUpgradeCost(const ZVDouble& level, const ZVDouble& levels, double costCoef,
                            double costExpo);
// How many whole levels `budget` buys from `level` on: the inverse of the price above. A
// coefficient of 0 counts as 1.
ZVDouble RegularAffordableLevels(const ZVDouble& budget, const ZVDouble& level, double costCoef,
                                 double costExpo);

// The seasonal relics that lead to `level`: 10^((level / c)^(1 / x)), rounded down.
ZVDouble SeasonalRelicsAtLevel(const ZVDouble& level, double costCoef, double costExpo);
// The level that `relics` seasonal relics reach: c * (log10 relics)^x, rounded up.
ZVDouble SeasonalLevelsForRelics(const ZVDouble& relics, double costCoef, double costExpo);
ZVDouble SeasonalUpgradeCost(const ZVDouble& level, const ZVDouble& levels, double costCoef,
                             double costExpo);

// What an artifact at `level` adds to its bonus's identity: e * level^g, before any enchantment
// or collection-wide factor. The device's bonus and the server's payments that hang on it.
ZVDouble EffectAtLevel(const ZVDouble& level, double effectPerLevel, double growthExpo);

// The diamond fee of a salvage or disenchantment after `discoveries` discoveries, before any
// discount: it grows with the discoveries and never exceeds `maximum`.
int SalvageCost(int discoveries, double costBase, double baseScale, double powerBase,
                double logBase, int minimum, int maximum);

}  // namespace ArtifactFormulas
