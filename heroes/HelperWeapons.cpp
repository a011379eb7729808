// Hero weapons: each weapon multiplies its hero's damage, each complete set (every hero holding
// at least that many) multiplies all heroes, and the weapon count can feed an all-damage bonus.
#include <algorithm>
#include <climits>

#include "foundation/GameFacts.h"
#include "heroes/HelperModel.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

int HelperModel::GetHelperWeaponLevel(HelperID id) const {
  // A hero missing from the map reads as level 0, and find keeps the lookup from adding an entry.
  auto it = allHelperWeaponLevels.find(id);
  return it == allHelperWeaponLevels.end() ? 0 : it->second;
}

int HelperModel::GetTotalHelperWeaponLevels() const {
  // The sum runs in long long, so many large levels cannot overflow before the clamp back to int.
  long long total = 0;
  for (const auto& [id, level] : allHelperWeaponLevels) total += level;
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Raises the per-set factor to the number of complete sets, after adding countOffset to ask about
// a different count. With a base of 5, two sets give 25, and an offset of -2 leaves no set and
// gives 1.
ZVDouble HelperModel::GetWeaponSetDamage(int countOffset) const {
  int s = weaponSetCount_ + countOffset;
  if (s < 1) return ZVDouble::One;
  double base = static_cast<double>(GetBonus(BonusType::HelperWeaponSetBoost)) *
                static_cast<double>(ServerVarsModel::helperWeaponSetBase);
  return ZVDouble::Pow(ZVDouble(base), static_cast<double>(s));
}

ZVDouble HelperModel::GetHelperWeaponDamage(HelperID id) const {
  auto it = allHelperInfos.find(id);
  // A hero without a record has no weapon to multiply with: neutral.
  if (it == allHelperInfos.end()) return ZVDouble::One;
  return it->second->GetWeaponDamage(GetHelperWeaponLevel(id), 0);
}

// Counts heroes already past the offset set count. The comparison is strict: a hero exactly at the
// count still lacks the weapon the next set needs.
int HelperModel::GetWeaponSetProgress(int setCountOffset) const {
  int count = 0;
  for (const auto& [id, level] : allHelperWeaponLevels) {
    if (level > weaponSetCount_ + setCountOffset) ++count;
  }
  return count;
}

// True when this hero is the last one holding the next set back. With 37 heroes and 36 of them
// past the count, 36 + 1 matches the roster size; with 35 past it, one weapon is not enough.
bool HelperModel::CanWeaponIncreaseSetCount(HelperID id, int setCountOffset) const {
  if (GetHelperWeaponLevel(id) > weaponSetCount_ + setCountOffset) return false;
  return GetWeaponSetProgress(setCountOffset) + 1 == static_cast<int>(allHelperInfos.size());
}

void HelperModel::AddHelperWeapon(HelperID id, int count) {
  SetHelperWeaponLevel(id, GetHelperWeaponLevel(id) + count, false);
  GameFacts::Get().addAchievementProgress("Weapons", static_cast<double>(count));
}

void HelperModel::SetHelperWeaponLevel(HelperID id, int weaponLevel, bool didLoadFromServer) {
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) return;
  const int old = GetHelperWeaponLevel(id);
  if (weaponLevel == old) return;
  // The level is stored before anything is recomputed, because the refreshes below read it back
  // from the map.
  allHelperWeaponLevels[id] = weaponLevel;
  HelperInfo* info = it->second.get();
  info->weaponIndividualDamage = HelperInfo::GetWeaponIndividualDamage(weaponLevel);
  if (info->RefreshInfo()) {
    info->RefreshUpgradeUIAmounts(false);
    DelayRefreshAllHelperDPS();
  }
  // Listeners already see the new level here but still the old weaponSetCount_, which is refreshed
  // on the next line. The second argument is the change, negative when the level drops.
  HelperWeaponLevelChangedDelegate.Invoke(id, weaponLevel - old, didLoadFromServer);
  RefreshHelperWeaponSetCount();
  RefreshDamagePerHelperWeaponBonus();
}

void HelperModel::RefreshAllHelperWeaponDamage() {
  for (auto& [id, info] : allHelperInfos) {
    info->SetWeaponIndividualDamage();
    info->RefreshInfo();
  }
  RefreshHelperWeaponSetCount();
}

void HelperModel::RefreshHelperWeaponSetCount() {
  if (allHelperInfos.empty()) return;
  int minimum = INT_MAX;
  // Walks the hero records, not the weapon map, so a hero without a weapon entry counts as 0 and
  // keeps the set count at 0.
  for (const auto& [id, info] : allHelperInfos) minimum = std::min(minimum, GetHelperWeaponLevel(id));
  if (minimum == weaponSetCount_) return;
  weaponSetCount_ = minimum;
  HelperWeaponSetChangedDelegate.Invoke();
}

void HelperModel::RefreshDamagePerHelperWeaponBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  int n = GetTotalHelperWeaponLevels();
  ZVDouble b = bonuses->GetBonus(BonusType::DamagePerHelperWeapon);
  if (n > 0 && b != bonuses->GetBonusIdentity(BonusType::DamagePerHelperWeapon)) {
    // A rate per weapon: 1 + rate x weapons, so a few weapons never cut the damage.
    bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::One + b * ZVDouble(n), helperWeaponBonusID,
                         true);
  } else {
    // Drops a bonus posted earlier once the weapons or the rate are gone.
    bonuses->RemoveBonus(helperWeaponBonusID, true);
  }
}
