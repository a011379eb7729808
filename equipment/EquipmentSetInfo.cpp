/*
 * Computes what an equipment set grants, costs and shows as text. The overloads without a power or
 * time argument read the player's crafting power and the current UTC time, then hand over to the
 * ones that take them as parameters, which depend only on the set's own data and those arguments.
 * The base bonus grows with crafting power, and a per-day bonus is that base raised to the number
 * of days since the unlock date. The display methods build on the same numbers, so text and effect
 * agree. Lists run in parallel by bonus index.
 */
#include "equipment/EquipmentSetInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"

EquipmentSetInfo::EquipmentSetInfo(EquipmentSet set, std::vector<BonusType> types,
                                   std::vector<double> amountsIn, std::vector<double> incsIn,
                                   std::vector<double> exposIn, std::vector<bool> perDay,
                                   std::vector<ZVDouble> caps, EquipmentSetType type,
                                   std::vector<int> costs, int stage, bool highlighted, int row)
    : setID(set),
      setType(type),
      stageReq(stage),
      bonusTypes(std::move(types)),
      amounts(std::move(amountsIn)),
      incs(std::move(incsIn)),
      expos(std::move(exposIn)),
      isPerDay(std::move(perDay)),
      perDayMaxVal(std::move(caps)),
      craftCosts(std::move(costs)),
      IsHighlighted(highlighted),
      InfoDocRow(row) {
  // The shortest of the four lists sets the bound, so an index below minListCount is valid in all
  // of them: sizes 3, 3, 2 and 3 give 2. The per-day lists are left out and need their own size
  // checks. The count is taken once, so lists changed later do not update it.
  minListCount =
      static_cast<int>(std::min({bonusTypes.size(), amounts.size(), incs.size(), expos.size()}));
}

DateTime EquipmentSetInfo::NowUtc() {
  return ZVTime::currentTimeUTC();
}

// Without a player the power is 1, the lowest value the bonus formula uses.
int EquipmentSetInfo::CraftingPower() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().GetCraftingPower() : 1;
}

ZVDouble EquipmentSetInfo::GetBaseBonus(int index) const {
  return GetBaseBonus(index, CraftingPower());
}

// With amount 2, inc 1.5, expo 1 and power 3, inner is 2 and the result 2 x 1.5^2 = 4.5. A bad
// index or a None type gives a default ZVDouble.
ZVDouble EquipmentSetInfo::GetBaseBonus(int index, int craftingPower) const {
  if (index < 0 || index >= minListCount) return ZVDouble();
  const auto i = static_cast<size_t>(index);
  if (bonusTypes[i] == BonusType::None) return ZVDouble();
  const double power = std::max(1, craftingPower);
  const double inner = std::pow(power - 1, expos[i]);
  // At power 1 a negative exponent makes pow(0, expo) infinite; inner then becomes 0 and the bonus
  // is the plain amount.
  return ZVDouble(amounts[i]) * ZVDouble::Pow(ZVDouble(incs[i]), std::isfinite(inner) ? inner : 0);
}

ZVDouble EquipmentSetInfo::GetBonus(int index) const {
  return GetBonus(index, CraftingPower(), NowUtc());
}

// The same now serves the unlock check and the day count, so the two cannot disagree around
// midnight or the moment of unlocking.
ZVDouble EquipmentSetInfo::GetBonus(int index, int craftingPower, const DateTime& now) const {
  const ZVDouble base = GetBaseBonus(index, craftingPower);
  if (index < 0 || index >= minListCount ||
      bonusTypes[static_cast<size_t>(index)] == BonusType::None) {
    return base;
  }
  const auto i = static_cast<size_t>(index);
  const bool perDay = i < isPerDay.size() && isPerDay[i];
  if (!perDay || !HasUnlockDate(now)) return base;
  // The + 1 makes the first day count as day one. A base of 1.1 unlocked 2.5 days ago gives 1.1^3
  // = 1.331, and a cap of 1.3 lowers it to 1.3. Without a cap entry the growth is unbounded.
  const ZVDouble grown = ZVDouble::Pow(base, DaysSinceUnlock(now) + 1);
  return i < perDayMaxVal.size() ? ZVDouble::Min(grown, perDayMaxVal[i]) : grown;
}

bool EquipmentSetInfo::HasPerDayBonus() const {
  return std::find(isPerDay.begin(), isPerDay.end(), true) != isPerDay.end();
}

// DateTime::MaxValue means no unlock date; a date still ahead of now does not count either.
bool EquipmentSetInfo::HasUnlockDate(const DateTime& now) const {
  return UnlockDate.Ticks() != DateTime::MaxValue.Ticks() && UnlockDate.Ticks() <= now.Ticks();
}

// Whole days, the fraction dropped: 47 hours give 1. No date gives -1, which callers here rule out
// through HasUnlockDate first.
int EquipmentSetInfo::DaysSinceUnlock(const DateTime& now) const {
  if (UnlockDate.Ticks() == DateTime::MaxValue.Ticks()) return -1;
  return static_cast<int>((now - UnlockDate).TotalDays());
}

// An unranked build type gets the largest int, so it comes last in ascending order.
int EquipmentSetInfo::GetBuildPriority(int buildType) const {
  auto it = buildTypePriority.find(buildType);
  return it == buildTypePriority.end() ? std::numeric_limits<int>::max() : it->second;
}

int EquipmentSetInfo::GetCraftCost(int owned) const {
  if (owned < 0 || owned >= static_cast<int>(craftCosts.size())) return 0;
  return craftCosts[static_cast<size_t>(owned)];
}

std::string EquipmentSetInfo::DisplayBonusString(int index) const {
  const BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr || index < 0 || index >= static_cast<int>(bonusTypes.size()) ||
      bonusTypes[static_cast<size_t>(index)] == BonusType::None) {
    return "";
  }
  const size_t i = static_cast<size_t>(index);
  const std::string text = bonuses->GetBonusDisplayString(GetBonus(index), bonusTypes[i], "");
  if (i < isPerDay.size() && isPerDay[i]) {
    return LocalizationModel::GetLocalizedStringFormat("EQUIPMENT_PER_DAY_BONUS_MOD_TITLE", text);
  }
  return text;
}

std::string EquipmentSetInfo::DisplayBonusDescString(int index) const {
  const BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr || index < 0 || index >= static_cast<int>(bonusTypes.size()) ||
      bonusTypes[static_cast<size_t>(index)] == BonusType::None) {
    return "";
  }
  const size_t i = static_cast<size_t>(index);
  std::string text = bonuses->GetBonusDescDisplayString(bonusTypes[i]);
  if (i < isPerDay.size() && isPerDay[i]) {
    const double cap = i < perDayMaxVal.size() ? static_cast<double>(perDayMaxVal[i]) : 0;
    // Shows the base rather than GetBonus, because the base is the factor gained each day, not the
    // total so far.
    text += "\n\n" + LocalizationModel::GetLocalizedStringFormat(
                         "EQUIPMENT_PER_DAY_BONUS_DESCR",
                         bonuses->GetBonusDisplayString(GetBaseBonus(index), bonusTypes[i], ""),
                         ZVTool::ShowDoubleInShortString(cap));
    // The day shown is the exponent GetBonus uses, so a set unlocked five hours ago is on day 1.
    if (HasUnlockDate()) {
      text += " " + LocalizationModel::GetLocalizedStringFormat("EQUIPMENT_SET_DAYS_SINCE_UNLOCK",
                                                                DaysSinceUnlock() + 1);
    }
  }
  return text;
}
