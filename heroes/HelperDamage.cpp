// The roster's damage totals, the hero boost's share of them, and the refresh that follows
// bonus changes: damage factors wait for a quiet spell, price changes apply at once.
#include <cmath>

#include "foundation/GameFacts.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/MenuBar.h"

namespace {

// The values index refreshDeadlines_ and select the work in DelayedRefresh, so both have to follow
// a change here.
enum DelayedKind { kBonusMult = 0, kInfo = 1, kDps = 2 };

bool HelperBoostActive() {
  return HelperHooks::Get().isHelperBoostActive();
}

}  // namespace

// Sums the heroes' damage once as it stands and once for each conversion that weighs bonuses by a
// power. Multiplying by t^(p-1) raises a factor t that the damage already holds once to the power
// p: 40, made of 10 times a bonus of 4, becomes 20 at p = 0.5, which is 10 times the root of 4.
void HelperModel::RefreshAllHelperDPS(bool broadcastDelegate) {
  const double p = ServerVarsModel::helperToTapDPSPower;
  const double q = ServerVarsModel::helperToCloneTapDPSPower;
  const double g = ServerVarsModel::helperToGoldGunTapDPSPower;
  const ZVDouble old = allHelperDPS;
  allHelperDPS = allHelperDPSToTap = allHelperDPSToCloneTap = allHelperDPSToGoldGunTap = ZVDouble::Zero;
  for (const auto& [id, info] : allHelperInfos) {
    const ZVDouble& d = info->currentDPS;
    // Heroes without damage add nothing, so their bonus lookups and powers are skipped.
    if (d.isZero()) continue;
    allHelperDPS += d;
    ZVDouble t = GetBonus(info->ClassBonusType) * GetBonus(info->SpatialBonusType);
    allHelperDPSToTap += d * ZVDouble::Pow(t, p - 1);
    allHelperDPSToCloneTap += d * ZVDouble::Pow(t, q - 1);
    allHelperDPSToGoldGunTap += d * ZVDouble::Pow(t, g - 1);
  }
  // This bonus is common to all heroes, so its power is applied to the finished sums instead of
  // inside the loop.
  ZVDouble a = GetBonus(BonusType::AllHelperDamage);
  allHelperDPSToTap *= ZVDouble::Pow(a, p - 1);
  allHelperDPSToCloneTap *= ZVDouble::Pow(a, q - 1);
  allHelperDPSToGoldGunTap *= ZVDouble::Pow(a, g - 1);
  GameFacts::Get().setAchievementProgress("HelperDPS", static_cast<double>(allHelperDPS));
  // The event and the heroes' shares of the total are refreshed when the total moved and somebody
  // listens.
  if (broadcastDelegate && allHelperDPS != old && AllHelperDPSChangedDelegate.HandlerCount() > 0) {
    AllHelperDPSChangedDelegate.Invoke();
    RefreshAllHelperDPSPercentage();
  }
}

ZVDouble HelperModel::GetAllHelperDPS(bool includeAttackRate, bool includeEnhancement,
                                      HelperDamageConversion conversion) const {
  ZVDouble d;
  switch (conversion) {
    case HelperDamageConversion::None: d = allHelperDPS; break;
    case HelperDamageConversion::ShadowClone: d = allHelperDPSToCloneTap; break;
    case HelperDamageConversion::GoldGun: d = allHelperDPSToGoldGunTap; break;
    case HelperDamageConversion::ZezadEvudiz:
    case HelperDamageConversion::Dagger: d = allHelperDPSToTap; break;
  }
  // Without an active boost the stored total is the answer, whatever the two include flags say.
  if (!HelperBoostActive()) return d;
  if (includeAttackRate) d *= GetBonus(BonusType::HelperAttackRate);
  if (includeEnhancement) {
    double power = 1;
    switch (conversion) {
      case HelperDamageConversion::ZezadEvudiz: power = ServerVarsModel::helperToTapDPSPower; break;
      case HelperDamageConversion::ShadowClone: power = ServerVarsModel::helperToCloneTapDPSPower; break;
      case HelperDamageConversion::Dagger: power = ServerVarsModel::helperToDaggerTapDPSPower; break;
      case HelperDamageConversion::GoldGun: power = ServerVarsModel::helperToGoldGunTapDPSPower; break;
      case HelperDamageConversion::None: power = 1; break;
    }
    // The boost is weighed by a power as the other bonuses are: a bonus of 9 at power 0.5 triples
    // the damage.
    d *= ZVDouble::Pow(GetBonus(BonusType::InspiredHelperDamage), power);
  }
  return d;
}

int HelperModel::GetEnhancedCount() const {
  double count = static_cast<double>(GetBonus(BonusType::InspiredHelperCount));
  // Clamped before the cast, because converting a double outside int's range is undefined.
  // Infinity and NaN give 0, and a fraction is cut off, so 2.7 counts as 2.
  int whole = std::isfinite(count) ? static_cast<int>(std::max(0.0, std::min(count, 1e9))) : 0;
  // No more heroes can be inspired than are unlocked.
  return std::min(whole, GetUnlockedHelpersCount());
}

ZVDouble HelperModel::GetIndividualEnhancedMultiplier() const {
  int n = GetEnhancedCount();
  ZVDouble damage = GetBonus(BonusType::InspiredHelperDamage);
  // Divides the bonus above 1 evenly: 7 over three heroes gives 2 each. The check on n also
  // prevents a division by zero.
  if (n > 0 && damage > ZVDouble::One) return (damage - ZVDouble::One) / ZVDouble(n);
  return ZVDouble::One;
}

ZVDouble HelperModel::GetEnhancedWeakenMultiplier(DamageType type) const {
  // Grows linearly with the inspired hits counted so far: 0.05 per hit after ten hits gives 1.5.
  // Before the first hit it is 1.
  ZVDouble base = ZVDouble::One + GetBonus(BonusType::InspiredHelperWeaken) * ZVDouble(inspiredWeakenHitCount);
  double power = 1;
  switch (type) {
    case DamageType::Tap: case DamageType::TapCrit: case DamageType::TapSpecialCrit:
    case DamageType::Pet: case DamageType::PetCrit: case DamageType::PetBurst:
    case DamageType::PetBurstCrit: case DamageType::PetZip: case DamageType::DualZip:
    case DamageType::ActiveSkillHeavenlyStrike: case DamageType::ActiveSkillHeavenlyStrikeCrit:
    case DamageType::ActiveSkillFireGolem: case DamageType::ActiveSkillFireGolemCrit:
    case DamageType::DualBurst: case DamageType::TwilightFairy:
      power = ServerVarsModel::helperToTapDPSPower;
      break;
    case DamageType::ActiveSkillShadowClone: case DamageType::ActiveSkillShadowCloneCrit:
      power = ServerVarsModel::tapToCloneTapDPSPower;
      break;
    default: break;
  }
  // Damage types that matched no case keep the power 1 and skip the Pow call.
  return power == 1 ? base : ZVDouble::Pow(base, power);
}

void HelperModel::RefreshHelperCostReduction() {
  // Reductions multiply instead of adding up: 0.2 and 0.1 leave 0.8 x 0.9 = 0.72 of the price, not
  // 0.7.
  helperCostReduction_ = (ZVDouble::One - GetBonus(BonusType::HelperUpgradeCost)) *
                         (ZVDouble::One - GetBonus(BonusType::AllUpgradeCost)) *
                         (ZVDouble::One - GetBonus(BonusType::AllUpgradeCostFairy));
  for (auto& [id, info] : allHelperInfos) info->UpdateCostReductions(helperCostReduction_);
}

void HelperModel::UpdateAllBonusMult(bool broadcastDelegate) {
  bool changed = false;
  // The |= runs the update for every hero; a short-circuiting || would stop updating after the
  // first change.
  for (auto& [id, info] : allHelperInfos) changed |= info->UpdateHelperBonusMult();
  if (changed) RefreshAllHelperInfo(broadcastDelegate);
}

void HelperModel::RefreshAllHelperInfo(bool broadcastDelegate) {
  bool changed = false;
  for (auto& [id, info] : allHelperInfos) {
    // Heroes not yet bought are skipped here.
    if (info->level < 1) continue;
    if (info->RefreshInfo()) {
      // The offered amount shows a damage gain, so it has to follow the hero's new damage.
      info->RefreshUpgradeUIAmounts(false);
      changed = true;
    }
  }
  if (changed) RefreshAllHelperDPS(broadcastDelegate);
}

void HelperModel::RefreshAllHelperUIInfo() {
  for (auto& [id, info] : allHelperInfos) info->RefreshUpgradeUIAmounts(false);
  AllHelperUIInfoChangedDelegate.Invoke();
}

void HelperModel::RefreshAllHelperDPSPercentage() {
  for (auto& [id, info] : allHelperInfos) {
    info->RefreshDPSPercentage();
    HelperDPSPercentageChangedDelegate.Invoke(info.get());
  }
}

bool HelperModel::IsModelUpdating() const {
  // A handle is cleared just before its work starts, so this reports waiting refreshes, not one
  // being carried out.
  return IsRoutineRunning(delayUpdateAllHelperBonusMult_) ||
         IsRoutineRunning(delayRefreshAllHelperInfo_) || IsRoutineRunning(delayRefreshAllHelperDPS_);
}

// A restart only moves the deadline of the routine already waiting, so a storm of changes costs
// no new routine per change.
platform::Routine HelperModel::DelayedRefresh(int kind, float) {
  // The deadline is read again after each wait, as it may have moved. With a delay of 1 s and
  // requests at 0 and 0.6 s, the routine wakes at 1.0, waits the remaining 0.6 and does its work
  // at 1.6.
  for (double left = refreshDeadlines_[kind] - platform::Time::timeAsDouble(); left > 0;
       left = refreshDeadlines_[kind] - platform::Time::timeAsDouble()) {
    co_await platform::WaitForSeconds{left};
  }
  switch (kind) {
    case kBonusMult:
      // Cleared before the work, so a request made during it starts a new routine. Otherwise it
      // would merely move the deadline of this one, which has already left its loop.
      delayUpdateAllHelperBonusMult_ = {};
      UpdateAllBonusMult(true);
      break;
    case kInfo:
      delayRefreshAllHelperInfo_ = {};
      RefreshAllHelperInfo(true);
      break;
    default:
      delayRefreshAllHelperDPS_ = {};
      RefreshAllHelperDPS(true);
      break;
  }
}

void HelperModel::RestartDelayed(platform::RoutineHandle& handle, int kind) {
  // Written before the routine starts, because the routine reads it first.
  refreshDeadlines_[kind] = platform::Time::timeAsDouble() + refreshDelaySeconds;
  if (handle && IsRoutineRunning(handle)) return;
  handle = StartRoutine(DelayedRefresh(kind, refreshDelaySeconds));
}

void HelperModel::DelayUpdateAllHelperBonusMult() {
  RestartDelayed(delayUpdateAllHelperBonusMult_, kBonusMult);
}
void HelperModel::DelayRefreshAllHelperInfo() {
  RestartDelayed(delayRefreshAllHelperInfo_, kInfo);
}
void HelperModel::DelayRefreshAllHelperDPS() {
  RestartDelayed(delayRefreshAllHelperDPS_, kDps);
}

void HelperModel::BonusModelLoadedHandler() {
  // Weapon damage, prices and skills are refreshed first, so that the factors, hero damage and
  // totals after them build on current values.
  RefreshAllHelperWeaponDamage();
  RefreshHelperCostReduction();
  RefreshAllHelperSkills();
  UpdateAllBonusMult(false);
  RefreshAllHelperInfo(true);
  RefreshAllHelperUIInfo();
  // The calls above reach the totals only if some hero changed, so they are summed here
  // regardless.
  RefreshAllHelperDPS(true);
  RefreshDamagePerHelperWeaponBonus();
}

void HelperModel::BonusUpdatedHandler(BonusType type, const ZVDouble&) {
  if (type == BonusType::AllUpgradeCost || type == BonusType::AllUpgradeCostFairy ||
      type == BonusType::HelperUpgradeCost) {
    // The factor must be renewed before the amounts, or the row would show prices from the old
    // one.
    RefreshHelperCostReduction();
    RefreshAllHelperUIInfo();
  }
  if (type == BonusType::DamagePerHelperWeapon) RefreshDamagePerHelperWeaponBonus();
  if (type == BonusType::HelperWeaponBoost || type == BonusType::HelperWeaponSetBoost) {
    RefreshAllHelperWeaponDamage();
  }
  if (helperDamageBonusTypes.count(type)) {
    // The flag works once: it makes the next damage bonus apply at once, and later ones wait
    // again.
    if (forceRefreshDps) {
      forceRefreshDps = false;
      UpdateAllBonusMult(true);
    } else {
      DelayUpdateAllHelperBonusMult();
    }
  } else if (allHelperBonusTypes.count(type)) {
    DelayRefreshAllHelperInfo();
  }
}

void HelperModel::HelperUpgradeHandler(HelperInfo*) {
  // A run of purchases within the delay leads to one new sum.
  DelayRefreshAllHelperDPS();
}

void HelperModel::GoldChangedHandler(const ZVDouble& gold) {
  MenuBar* menu = MenuBar::instance();
  // Amounts are kept current while the hero tab is open; TabSwitchedHandler catches up when it is
  // opened.
  if (menu && menu->activeTab == Tab::TabHelper) RefreshAllHelperUIInfo();
  // Set once the gold reaches the threshold and not withdrawn here when the gold is spent.
  if (!needToShowAscensionUI && gold >= ascensionMinGold_) needToShowAscensionUI = true;
}

void HelperModel::UpgradeAmountChangedHandler() {
  MenuBar* menu = MenuBar::instance();
  if (menu && menu->activeTab == Tab::TabHelper) RefreshAllHelperUIInfo();
}

void HelperModel::TabSwitchedHandler(Tab tab) {
  if (tab == Tab::TabHelper) RefreshAllHelperUIInfo();
}

void HelperModel::DamageDealtToMonsterHandler(const ZVDouble&, DamageType type) {
  // These hits feed GetEnhancedWeakenMultiplier, so each one strengthens the weakening of the
  // present monster.
  if (type == DamageType::HelperEnhanced || type == DamageType::HelperEnhancedCrit) {
    ++inspiredWeakenHitCount;
  }
}

void HelperModel::MonsterSpawnHandler() {
  // The weakening belongs to one monster, so the next starts again from a multiplier of 1.
  inspiredWeakenHitCount = 0;
}

void HelperModel::HelperBoostStatusChangedHandler(bool active) {
  // The end of the boost also ends the weakening, even if the monster is still alive.
  if (!active) inspiredWeakenHitCount = 0;
}
