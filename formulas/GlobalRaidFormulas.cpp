/*
 * Limits raid damage by what the taps could have done and by the health left. MaxTaps and
 * DamagePerTap work out limits of the kind BoundedDamage takes, and DamageTaken cuts a hit to the
 * remaining health.
 */
#include "formulas/GlobalRaidFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GlobalRaidFormulas {

namespace {
// Beyond 2^62 a double no longer tells neighbouring whole numbers apart; no phase comes near.
constexpr double kMaxDamage = 4.0e18;
}  // namespace

int64_t MaxTaps(double attackSeconds, double tapsPerSecond) {
  // Written as negated comparisons so that NaN also yields 0.
  if (!(attackSeconds > 0) || !(tapsPerSecond > 0)) return 0;
  return static_cast<int64_t>(std::floor(std::min(attackSeconds * tapsPerSecond, 1.0e9)));
}

int64_t BoundedDamage(double reportedDamage, int64_t taps, int64_t maxTaps, double damagePerTap) {
  if (!(reportedDamage > 0) || taps <= 0 || maxTaps <= 0 || !(damagePerTap > 0)) return 0;
  const double counted = static_cast<double>(std::min(taps, maxTaps));
  const double bound = std::min(counted * damagePerTap, kMaxDamage);
  // The report rounds up and the bound down: 10.2 reported against 3 taps of 4.5 gives min(11, 13)
  // = 11, against 2 taps 9.
  const double damage = std::min(std::ceil(reportedDamage), std::floor(bound));
  return static_cast<int64_t>(std::clamp(damage, 0.0, kMaxDamage));
}

int64_t DamageTaken(int64_t healthLeft, int64_t damage) {
  if (healthLeft <= 0 || damage <= 0) return 0;
  return std::min(healthLeft, damage);
}

double DamagePerTap(double baseDamage, double bonusFactor, double targetMultiplier) {
  auto sane = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
  // A multiplier can raise damage but not lower it: 0.5, NaN and infinity all count as 1.
  const double target = std::isfinite(targetMultiplier) ? std::max(1.0, targetMultiplier) : 1.0;
  return std::min(sane(baseDamage) * sane(bonusFactor) * target, kMaxDamage);
}

}  // namespace GlobalRaidFormulas
