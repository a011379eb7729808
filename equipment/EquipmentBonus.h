#pragma once
// One bonus an item carries: its type and amount, and a multiplier applied on reading (the
// category boosts for a primary, the secondary damage effect for weapon and hat enhancements).
#include "foundation/ZVDouble.h"
#include "player/bonus/BonusType.h"

struct EquipmentBonus {
  BonusType Type = BonusType::None;
  ZVDouble Value;
  ZVDouble extraBonus = ZVDouble(1);

  EquipmentBonus() = default;
  EquipmentBonus(BonusType type, const ZVDouble& value) : Type(type), Value(value) {}

  ZVDouble Bonus() const { return Value * extraBonus; }
  void SetExtraBonus(const ZVDouble& extra) { extraBonus = extra; }
};
