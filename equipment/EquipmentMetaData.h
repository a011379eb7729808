#pragma once
// The static definition of one item kind: a row of the item catalogue, with the formulas of its
// primary bonus. Plain data; the model owns the catalogue.
#include "equipment/EquipmentSet.h"
#include "foundation/ZVDouble.h"
#include "player/EquipmentCategory.h"
#include "player/EquipmentID.h"
#include "player/bonus/BonusType.h"

// The tabs of the set screen, also the rarity tab of an item.
#define EQUIPMENT_SET_TAB_MEMBERS(X) \
  X(Unique, 0) X(Mythic, 1) X(Legendary, 2) X(Rare, 3) X(Event, 4) X(None, 5)
ZV_ENUM(EquipmentSetTab, EQUIPMENT_SET_TAB_MEMBERS)

class EquipmentMetaData {
 public:
  EquipmentCategory Category = EquipmentCategory::None;
  EquipmentID EquipmentId = EquipmentID::None;
  BonusType Bonus = BonusType::None;
  BonusType UniqueEnhancement = BonusType::None;
  int Rarity = 1;
  bool LimitedTime = false;
  double attributeBase = 0;
  double attributeInc = 0;
  double attributeExp1 = 1;
  double attributeExp2 = 1;
  double attributeExpBase = 1;
  EquipmentSet SetID = EquipmentSet::None;

  EquipmentMetaData() = default;
  EquipmentMetaData(EquipmentCategory category, EquipmentID id, BonusType bonusType,
                    BonusType uniqueEnhancement, float base, float inc, float exp1, float exp2,
                    float expBase, int rarity, bool limited, EquipmentSet set);

  // attributeBase + (E^exp1 + expBase^(E^exp2)) x inc at the effective level E of `level`.
  ZVDouble GetBasePrimaryBonus(double level) const;
  // The base bonus times the category's current multipliers (what an item would give).
  ZVDouble GetPrimaryBonus(double level) const;
  EquipmentSetTab GetRarityTab() const;

  // The AllEquipmentEffect total times the category's own boost total.
  static ZVDouble GetEquipmentCategoryBonus(EquipmentCategory category);
  static BonusType CategoryBoost(EquipmentCategory category);
};
