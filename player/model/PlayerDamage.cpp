// The sword master's damage figures, critical values and the measured tap damage per second.
#include <algorithm>
#include <cmath>
#include <random>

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

ZVDouble PlayerModel::GetZezadEvudizDamage(int playerLevel) const {
  ZVDouble damage = ZVDouble(playerLevel) * GetImprovementBonus(playerLevel) *
                    ZVDouble(ServerVarsModel::playerDamageMult) *
                    BonusOf(BonusType::ZezadEvudizDamage) * BonusOf(BonusType::TapDamage) *
                    BonusOf(BonusType::AllDamage);
  return ZVDouble::Max(ZVDouble::One, damage);
}

ZVDouble PlayerModel::GetTapFromHelpers(HelperDamageConversion conversion) const {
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

ZVDouble PlayerModel::GetTapDamage(int atLevel, HelperDamageConversion conversion) const {
  return GetZezadEvudizDamage(atLevel) + GetTapFromHelpers(conversion);
}

void PlayerModel::RefreshCurrentDamage(bool broadcastDelegate) {
  const ZVDouble oldDamage = currentDamage;
  const ZVDouble oldBoosted = currentZezadEvudizDamage;
  currentDamage = GetTapDamage(level, HelperDamageConversion::ZezadEvudiz);
  currentCloneDamage = GetTapDamage(level, HelperDamageConversion::ShadowClone);
  currentZezadEvudizDamage = currentDamage * BonusOf(BonusType::SwordAttackDamage);
  if (broadcastDelegate && ServerLoadState::Get().isGameLoaded()) {
    if (currentDamage != oldDamage) TapDamageChangedDelegate.Invoke(currentDamage);
    if (currentZezadEvudizDamage != oldBoosted) {
      BoostedTapDamageChangedDelegate.Invoke(currentZezadEvudizDamage);
    }
  }
}

ZVDouble PlayerModel::GetCurrentDamage(bool useCachedDamage) const {
  return useCachedDamage ? currentDamage : GetTapDamage(level);
}

void PlayerModel::RefreshCriticalValues(bool broadcastDelegate) {
  const float chance = static_cast<float>(
      static_cast<double>(BonusOf(BonusType::CritChance) * BonusOf(BonusType::AllProbabilityBoost)));
  const float upper = std::max(0.0f, ServerVarsModel::maxCritChance);
  critChance = std::isnan(chance) ? 0.0f : std::clamp(chance, 0.0f, upper);
  critDamage = BonusOf(BonusType::CritDamage) * ZVDouble(ServerVarsModel::playerCritMult);
  if (CritBoostRunning()) critDamage *= BonusOf(BonusType::CritBoostSkillCritDamage);
  if (broadcastDelegate) CriticalValuesChangedDelegate.Invoke();
}

int PlayerModel::GetTapDamageType(float r1, float r2) const {
  if (CritBoostRunning()) {
    const float deadly = static_cast<float>(
        static_cast<double>(BonusOf(BonusType::DeadlyChance) * BonusOf(BonusType::AllProbabilityBoost)));
    if (r1 < deadly) return kTapSpecialCrit;
  }
  return r2 < critChance ? kTapCrit : kTap;
}

int PlayerModel::GetTapDamageType() const {
  const float r1 = CritBoostRunning() ? Uniform01() : 1.0f;
  return GetTapDamageType(r1, Uniform01());
}

ZVDouble PlayerModel::GetCriticalDamage(int damageType) const {
  ZVDouble damage = currentZezadEvudizDamage * critDamage;
  if (damageType == kTapSpecialCrit) damage *= BonusOf(BonusType::CritBoostSkillAmount);
  return damage;
}

ZVDouble PlayerModel::GetAverageCritDamage(double critChanceExpo) const {
  const double q = std::pow(static_cast<double>(critChance), critChanceExpo);
  return ZVDouble(1.0 - q) + ZVDouble(q) * critDamage;
}

ZVDouble PlayerModel::GetAverageDeadlyStrike(double bonusExpo) const {
  const ZVDouble d = BonusOf(BonusType::DeadlyChance) * BonusOf(BonusType::AllProbabilityBoost);
  return (ZVDouble::One - d) + d * ZVDouble::Pow(BonusOf(BonusType::CritBoostSkillAmount), bonusExpo);
}

ZVDouble PlayerModel::GetAverageTapDamage() const {
  return currentDamage * GetAverageCritDamage(1.0);
}

ZVDouble PlayerModel::GetBaseTapDPS() const {
  return currentDamage * (ZVDouble(ServerVarsModel::tapsPerSecond) + BonusOf(BonusType::FrenzyCount));
}

ZVDouble PlayerModel::GetAverageTapDPS() const {
  return GetAverageTapDamage() *
         (ZVDouble(ServerVarsModel::tapsPerSecond) + BonusOf(BonusType::FrenzyCount));
}

ZVDouble PlayerModel::GetAverageDeadlyTapDPS() const {
  return GetAverageTapDPS() * GetAverageDeadlyStrike(1.0);
}

ZVDouble PlayerModel::GetBaseCloneDamage() const {
  return currentCloneDamage * GetAverageCritDamage(ServerVarsModel::cloneCritChanceExpo);
}

ZVDouble PlayerModel::GetBaseHeavenlyStrikeDamage() const {
  return currentDamage * critDamage;
}

ZVDouble PlayerModel::GetDaggerBaseDamage() const {
  const ZVDouble deadly = CritBoostRunning()
                              ? GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoUltraDagger)
                              : ZVDouble::One;
  return BonusOf(BonusType::UltraDaggerDamage) * GetTapDamage(level, HelperDamageConversion::Dagger) *
         deadly * GetAverageCritDamage(ServerVarsModel::daggerCritChanceExpo) *
         ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage), ServerVarsModel::swordAttackDaggerExpo);
}

ZVDouble PlayerModel::GetGoldGunBaseDamage() const {
  const ZVDouble deadly = CritBoostRunning()
                              ? GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoGoldGun)
                              : ZVDouble::One;
  return BonusOf(BonusType::GoldGunDamage) * GetTapDamage(level, HelperDamageConversion::GoldGun) *
         deadly * GetAverageCritDamage(ServerVarsModel::goldGunCritChanceExpo) *
         ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage), ServerVarsModel::swordAttackGoldGunExpo);
}

void PlayerModel::UpdateTapDamageSum(const ZVDouble& amount) {
  tapDamageAccumulated += amount > ZVDouble::Zero ? amount : currentZezadEvudizDamage;
}

void PlayerModel::SampleTapDPS(DateTime now) {
  const double dt = (now - lastTapDamageAccumulatedUpdateTime).TotalSeconds();
  if (dt < 0.0001) return;
  ZVDouble rate = tapDamageAccumulated / ZVDouble(dt);
  if (rate < currentDPS) rate = ZVDouble(0.7f) * rate + ZVDouble(0.3f) * currentDPS;
  if (rate < currentDamage / ZVDouble(2)) rate = ZVDouble::Zero;
  currentDPS = rate;
  tapDamageAccumulated = ZVDouble::Zero;
  lastTapDamageAccumulatedUpdateTime = now;
}
