/*
 * Computes an upper limit for the damage of one raid attack from its length, tap rate, hit
 * strength and deck. Taps come first, then echo taps derived from them; burst cards scale with
 * that total, while affliction cards scale with the seconds. The card helpers translate names and
 * row bonuses into numbers that a caller puts into the card terms beforehand, as the final sum
 * does not call them. Bad inputs shrink to 0, and a final bound that is not finite becomes the
 * largest double.
 */
#include "formulas/RaidDamageBound.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace RaidDamageBound {

namespace {
double Sane(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

double MaxTaps(const AttackLimits& limits) {
  // The outer check is needed because two finite factors can still overflow when multiplied.
  return std::floor(Sane(Sane(limits.seconds) * Sane(limits.tapsPerSecond)));
}

double BurstsPerProc(std::string_view cardName, std::span<const RowBonus> rowBonuses) {
  auto total = [&](std::string_view type) {
    double sum = 0;
    for (const RowBonus& bonus : rowBonuses) {
      if (bonus.type == type) sum += Sane(bonus.amount);
    }
    return sum;
  };
  double bursts = 1;
  if (cardName == "ChainLightning") {
    const double targets = std::floor(total("ChainLightningMaxTargets"));
    // Three targets at a boost of 1.5 give 1.5^2 = 2.25. Both floors keep the result at 1 or more,
    // even without targets.
    bursts = std::pow(std::max(1.0, total("ChainLightningPartBoost")), std::max(0.0, targets - 1));
  } else if (cardName == "StaticRift") {
    bursts = 1 + std::floor(total("StaticRiftMaxSparkCount")) * total("StaticRiftChainMult");
  }
  return std::isfinite(bursts) ? bursts : std::numeric_limits<double>::max();
}

int EchoEveryTaps(double charges) {
  // The upper limit keeps the cast within the range of int.
  return std::isfinite(charges) && charges >= 1 && charges < 1e9 ? static_cast<int>(charges) : 0;
}

double MaxTapsWithEchoes(const AttackLimits& limits) {
  const double taps = MaxTaps(limits);
  double echoes = 0;
  for (const CardTerm& card : limits.cards) {
    // Echoes are counted from the fight's taps alone and rounded down per card, so two echo cards
    // never charge each other.
    if (card.echoEveryTaps > 0) echoes += std::floor(taps / card.echoEveryTaps);
  }
  return taps + echoes;
}

int BurstPartsReached(std::string_view cardName) {
  for (std::string_view splash : {"Flash", "ExplosiveCrate", "FairyBomb", "MeteorShower", "LightningStorm"}) {
    if (cardName == splash) return kSplashMaxParts;
  }
  return 1;
}

double MaxAttackDamage(const AttackLimits& limits) {
  double burst = 0;
  double afflictionPerSecond = 0;
  for (const CardTerm& card : limits.cards) {
    const double amount = Sane(card.amount);
    if (card.kind == CardKind::Burst) burst += amount * std::max(1, card.partsReached) * std::max(1.0, Sane(card.burstsPerProc));
    if (card.kind == CardKind::Affliction) afflictionPerSecond += amount * std::max(1, card.maxStacks);
  }
  const double perHit = Sane(limits.baseDamage) * Sane(limits.bonusFactor);
  // The 1 is the tap itself, with the bursts on top. An infinite hit times zero taps gives
  // not-a-number, which the check below also catches.
  const double bound =
      perHit * (MaxTapsWithEchoes(limits) * (1 + burst) + Sane(limits.seconds) * afflictionPerSecond);
  return std::isfinite(bound) ? bound : std::numeric_limits<double>::max();
}

}  // namespace RaidDamageBound
