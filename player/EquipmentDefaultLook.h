#pragma once
// The bare look of each slot: the id whose value is the category's value plus one.
#include "player/EquipmentCategory.h"
#include "player/EquipmentID.h"

constexpr EquipmentID DefaultLookOf(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Weapon: return EquipmentID::WeaponDefault;
    case EquipmentCategory::Hat: return EquipmentID::HatDefault;
    case EquipmentCategory::Suit: return EquipmentID::SuitDefault;
    case EquipmentCategory::Aura: return EquipmentID::AuraDefault;
    case EquipmentCategory::Slash: return EquipmentID::SlashDefault;
    default: return EquipmentID::None;
  }
}
