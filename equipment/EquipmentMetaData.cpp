/*
 * Works out how strong an item definition is at a given level and which set tab it belongs to. The
 * base bonus depends on the definition and level alone; the category bonus comes from the player's
 * current bonuses and multiplies it. EquipmentInfo keeps the two apart, while GetPrimaryBonus
 * returns their product.
 */
#include "equipment/EquipmentMetaData.h"

#include <cmath>

#include "equipment/EquipmentModel.h"
#include "player/bonus/BonusModel.h"

EquipmentMetaData::EquipmentMetaData(EquipmentCategory category, EquipmentID id,
                                     BonusType bonusType, BonusType uniqueEnhancement, float base,
                                     float inc, float exp1, float exp2, float expBase, int rarity,
                                     bool limited, EquipmentSet set)
    : Category(category),
      EquipmentId(id),
      Bonus(bonusType),
      UniqueEnhancement(uniqueEnhancement),
      Rarity(rarity),
      LimitedTime(limited),
      attributeBase(base),
      attributeInc(inc),
      attributeExp1(exp1),
      attributeExp2(exp2),
      attributeExpBase(expBase),
      SetID(set) {}

// The curve runs on the effective level, not the raw one. With base 1, increment 0.5, both
// exponents 1, exponent base 2 and effective level 3, it gives 1 + (3 + 8) * 0.5 = 6.5.
ZVDouble EquipmentMetaData::GetBasePrimaryBonus(double level) const {
  const double e = EquipmentModel::GetEffectiveLevel(level);
  const double amount = attributeBase + (std::pow(e, attributeExp1) +
                                         std::pow(attributeExpBase, std::pow(e, attributeExp2))) *
                                            attributeInc;
  // Past a double's range the amount is infinite, as the big number can hold; only NaN is none.
  return ZVDouble(std::isnan(amount) ? 0.0 : amount);
}

ZVDouble EquipmentMetaData::GetPrimaryBonus(double level) const {
  return GetEquipmentCategoryBonus(Category) * GetBasePrimaryBonus(level);
}

EquipmentSetTab EquipmentMetaData::GetRarityTab() const {
  // Tested before rarity, so a limited item of rarity 5 goes under Event, not Unique.
  if (LimitedTime) return EquipmentSetTab::Event;
  switch (Rarity) {
    case 2: return EquipmentSetTab::Rare;
    case 3: return EquipmentSetTab::Legendary;
    case 4: return EquipmentSetTab::Mythic;
    case 5: return EquipmentSetTab::Unique;
    default: return EquipmentSetTab::None;
  }
}

BonusType EquipmentMetaData::CategoryBoost(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Weapon: return BonusType::SwordBoost;
    case EquipmentCategory::Hat: return BonusType::HelmetBoost;
    case EquipmentCategory::Suit: return BonusType::ArmorBoost;
    case EquipmentCategory::Aura: return BonusType::AuraBoost;
    case EquipmentCategory::Slash: return BonusType::SlashBoost;
    default: return BonusType::None;
  }
}

// The general and the category boost multiply: 1.5 and 1.2 give 1.8. A category without its own
// boost gets only the general one, and 1 stands in when there is no bonus model.
ZVDouble EquipmentMetaData::GetEquipmentCategoryBonus(EquipmentCategory category) {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return ZVDouble(1);
  ZVDouble total = bonuses->GetBonus(BonusType::AllEquipmentEffect);
  const BonusType boost = CategoryBoost(category);
  if (boost != BonusType::None) total = total * bonuses->GetBonus(boost);
  return total;
}
