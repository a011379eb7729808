// The sword master's damage figures, critical values and the measured tap damage per second.
#include "player/model/PlayerDamage.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/ZVTime.h"
#include "foundation/ZVToolCollections.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"

namespace {

// Damage kinds of a tap, as the battle numbers them.
constexpr int kTap = 1;
constexpr int kTapCrit = 2;
constexpr int kTapSpecialCrit = 3;

// Without a bonus model the factor is 1, which leaves a product unchanged. It is static because
// the function returns a reference, which must outlive the call.
const ZVDouble& BonusOf(BonusType type) {
  static const ZVDouble kOne(1);
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : kOne;
}

// The game's shared generator, so that a seeded run repeats.
float Uniform01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

bool CritBoostRunning() {
  return PlayerHooks::Get().isCritBoostRunning();
}

}  // namespace

PlayerDamage::PlayerDamage(PlayerModel& player) : player_(player) {
  // Opens the first sampling window now, so the first SampleTapDPS divides by the time since
  // construction.
  lastTapDamageAccumulatedUpdateTime = ZVTime::currentTimeUTC();
}

int PlayerDamage::Level() const {
  return player_.levels().level;
}

// With neutral bonuses, level 20 and an improvement total of 6 give 120. The result never drops
// below 1, even where a factor is zero.
ZVDouble PlayerDamage::GetZezadEvudizDamage(int playerLevel) const {
  ZVDouble damage = ZVDouble(playerLevel) * player_.levels().GetImprovementBonus(playerLevel) *
                    ZVDouble(ServerVarsModel::playerDamageMult) *
                    BonusOf(BonusType::ZezadEvudizDamage) * BonusOf(BonusType::TapDamage) *
                    BonusOf(BonusType::AllDamage);
  return ZVDouble::Max(ZVDouble::One, damage);
}

// The conversion decides how much of the tap damage bonus reaches the hero share: all of it for
// ZezadEvudiz, a power of it for the clone, dagger and gold gun, none for None. With a bonus of
// 100, an exponent of 0.5 would pass on a factor of 10.
ZVDouble PlayerDamage::GetTapFromHelpers(HelperDamageConversion conversion) const {
  const ZVDouble& tap = BonusOf(BonusType::TapDamage);
  ZVDouble factor;
  switch (conversion) {
    case HelperDamageConversion::ZezadEvudiz: factor = tap; break;
    case HelperDamageConversion::ShadowClone:
      factor = ZVDouble::Pow(tap, ServerVarsModel::tapToCloneTapDPSPower);
      break;
    case HelperDamageConversion::Dagger:
      factor = ZVDouble::Pow(tap, ServerVarsModel::tapToDaggerTapDPSPower);
      break;
    case HelperDamageConversion::GoldGun:
      factor = ZVDouble::Pow(tap, ServerVarsModel::tapToGoldGunTapDPSPower);
      break;
    case HelperDamageConversion::None: factor = ZVDouble::One; break;
  }
  const ZVDouble helpers = PlayerHooks::Get().allHelperDPS(conversion);
  if (helpers.isZero()) return ZVDouble::Zero;
  return ZVDouble::Max(ZVDouble::Zero, factor * helpers * BonusOf(BonusType::TapDamageFromHelpers) *
                                           BonusOf(BonusType::TapDamageFromHelpersMult));
}

ZVDouble PlayerDamage::GetTapDamage(int atLevel, HelperDamageConversion conversion) const {
  return GetZezadEvudizDamage(atLevel) + GetTapFromHelpers(conversion);
}

void PlayerDamage::RefreshCurrentDamage(bool broadcastDelegate) {
  // The old figures are copied first because the events below go out only for a figure that really
  // changed.
  const ZVDouble oldDamage = currentDamage;
  const ZVDouble oldBoosted = currentZezadEvudizDamage;
  currentDamage = GetTapDamage(Level(), HelperDamageConversion::ZezadEvudiz);
  currentCloneDamage = GetTapDamage(Level(), HelperDamageConversion::ShadowClone);
  // Built on the currentDamage set two lines above, so it has to come after it. All three figures
  // are stored before any event, so a listener to the first already sees the others up to date.
  currentZezadEvudizDamage = currentDamage * BonusOf(BonusType::SwordAttackDamage);
  // While the game is loading the figures are still updated, but listeners hear nothing.
  if (broadcastDelegate && ServerLoadState::Get().isGameLoaded()) {
    if (currentDamage != oldDamage) TapDamageChangedDelegate.Invoke(currentDamage);
    if (currentZezadEvudizDamage != oldBoosted) {
      BoostedTapDamageChangedDelegate.Invoke(currentZezadEvudizDamage);
    }
  }
}

ZVDouble PlayerDamage::GetCurrentDamage(bool useCachedDamage) const {
  // The fresh figure is returned without being stored, so the cache and its listeners stay as they
  // were.
  return useCachedDamage ? currentDamage : GetTapDamage(Level());
}

void PlayerDamage::RefreshCriticalValues(bool broadcastDelegate) {
  const float chance = static_cast<float>(
      static_cast<double>(BonusOf(BonusType::CritChance) * BonusOf(BonusType::AllProbabilityBoost)));
  // std::clamp needs its upper bound to be no lower than its lower one, so a negative server limit
  // becomes 0.
  const float upper = std::max(0.0f, ServerVarsModel::maxCritChance);
  // A NaN would pass through std::clamp unchanged, so it is turned into a chance of 0 first.
  critChance = std::isnan(chance) ? 0.0f : std::clamp(chance, 0.0f, upper);
  critDamage = BonusOf(BonusType::CritDamage) * ZVDouble(ServerVarsModel::playerCritMult);
  // The boost is folded into the stored critDamage, so its start or end shows there only after
  // another refresh, whereas GetTapDamageType asks for the boost on each call.
  if (CritBoostRunning()) critDamage *= BonusOf(BonusType::CritBoostSkillCritDamage);
  if (broadcastDelegate) CriticalValuesChangedDelegate.Invoke();
}

// The special crit is tried first and wins over a normal one. The comparisons are strict, so a
// chance of 0 never hits, even on a draw of 0, and a chance of 1 hits on every draw below 1.
int PlayerDamage::GetTapDamageType(float r1, float r2) const {
  if (CritBoostRunning()) {
    const float deadly = static_cast<float>(
        static_cast<double>(BonusOf(BonusType::DeadlyChance) * BonusOf(BonusType::AllProbabilityBoost)));
    if (r1 < deadly) return kTapSpecialCrit;
  }
  return r2 < critChance ? kTapCrit : kTap;
}

int PlayerDamage::GetTapDamageType() const {
  // Drawn in its own statement because C++ leaves the order of argument evaluation open, and a
  // seeded run needs a fixed order. Without the boost no number is drawn for r1, so a tap then
  // uses one draw instead of two.
  const float r1 = CritBoostRunning() ? Uniform01() : 1.0f;
  return GetTapDamageType(r1, Uniform01());
}

ZVDouble PlayerDamage::GetCriticalDamage(int damageType) const {
  ZVDouble damage = currentZezadEvudizDamage * critDamage;
  if (damageType == kTapSpecialCrit) damage *= BonusOf(BonusType::CritBoostSkillAmount);
  return damage;
}

ZVDouble PlayerDamage::GetAverageCritDamage(double critChanceExpo) const {
  const double q = std::pow(static_cast<double>(critChance), critChanceExpo);
  return ZVDouble(1.0 - q) + ZVDouble(q) * critDamage;
}

// Here the exponent acts on the multiplier, not on the chance as in GetAverageCritDamage. The
// boost is not checked, so a caller that cares must ask first, as the dagger and gold gun do.
ZVDouble PlayerDamage::GetAverageDeadlyStrike(double bonusExpo) const {
  const ZVDouble d = BonusOf(BonusType::DeadlyChance) * BonusOf(BonusType::AllProbabilityBoost);
  return (ZVDouble::One - d) + d * ZVDouble::Pow(BonusOf(BonusType::CritBoostSkillAmount), bonusExpo);
}

ZVDouble PlayerDamage::GetAverageTapDamage() const {
  return currentDamage * GetAverageCritDamage(1.0);
}

ZVDouble PlayerDamage::GetBaseTapDPS() const {
  // FrenzyCount is added to the tap rate, not multiplied: 10 taps a second and a count of 2 make
  // 12 times the damage.
  return currentDamage * (ZVDouble(ServerVarsModel::tapsPerSecond) + BonusOf(BonusType::FrenzyCount));
}

ZVDouble PlayerDamage::GetAverageTapDPS() const {
  return GetAverageTapDamage() *
         (ZVDouble(ServerVarsModel::tapsPerSecond) + BonusOf(BonusType::FrenzyCount));
}

ZVDouble PlayerDamage::GetAverageDeadlyTapDPS() const {
  return GetAverageTapDPS() * GetAverageDeadlyStrike(1.0);
}

ZVDouble PlayerDamage::GetBaseCloneDamage() const {
  return currentCloneDamage * GetAverageCritDamage(ServerVarsModel::cloneCritChanceExpo);
}

ZVDouble PlayerDamage::GetBaseHeavenlyStrikeDamage() const {
  return currentDamage * critDamage;
}

// The dagger's tap damage is worked out anew on each call, but the crit part uses the stored
// critChance and critDamage, so RefreshCriticalValues must have run after a bonus change.
ZVDouble PlayerDamage::GetDaggerBaseDamage() const {
  const ZVDouble deadly = CritBoostRunning()
                              ? GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoUltraDagger)
                              : ZVDouble::One;
  return BonusOf(BonusType::UltraDaggerDamage) *
         GetTapDamage(Level(), HelperDamageConversion::Dagger) * deadly *
         GetAverageCritDamage(ServerVarsModel::daggerCritChanceExpo) *
         ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage),
                       ServerVarsModel::swordAttackDaggerExpo);
}

ZVDouble PlayerDamage::GetGoldGunBaseDamage() const {
  const ZVDouble deadly = CritBoostRunning()
                              ? GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoGoldGun)
                              : ZVDouble::One;
  return BonusOf(BonusType::GoldGunDamage) *
         GetTapDamage(Level(), HelperDamageConversion::GoldGun) * deadly *
         GetAverageCritDamage(ServerVarsModel::goldGunCritChanceExpo) *
         ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage),
                       ServerVarsModel::swordAttackGoldGunExpo);
}

void PlayerDamage::UpdateTapDamageSum(const ZVDouble& amount) {
  // Zero, the default, and negative amounts count as one boosted tap.
  tapDamageAccumulated += amount > ZVDouble::Zero ? amount : currentZezadEvudizDamage;
}

void PlayerDamage::SampleTapDPS(DateTime now) {
  const double dt = (now - lastTapDamageAccumulatedUpdateTime).TotalSeconds();
  // Too short a span would blow up the rate, and a clock set back gives a negative one. The sum
  // and the window's start are kept, so the damage counts in the next sample.
  if (dt < 0.0001) return;
  ZVDouble rate = tapDamageAccumulated / ZVDouble(dt);
  // A rise is taken at once, a fall is smoothed: after 1000, a second without taps gives 0.7 * 0 +
  // 0.3 * 1000 = 300.
  if (rate < currentDPS) rate = ZVDouble(0.7f) * rate + ZVDouble(0.3f) * currentDPS;
  // Less than half a tap a second reads as none; otherwise the smoothing would leave an ever
  // smaller remainder and never reach zero.
  if (rate < currentDamage / ZVDouble(2)) rate = ZVDouble::Zero;
  currentDPS = rate;
  tapDamageAccumulated = ZVDouble::Zero;
  lastTapDamageAccumulatedUpdateTime = now;
}
