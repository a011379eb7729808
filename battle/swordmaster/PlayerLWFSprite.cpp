#include "battle/swordmaster/PlayerLWFSprite.h"

int PlayerLWFSprite::Slot(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Weapon: return 0;
    case EquipmentCategory::Hat: return 1;
    case EquipmentCategory::Suit: return 2;
    default: return -1;
  }
}

EquipmentID PlayerLWFSprite::DefaultLook(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Weapon: return EquipmentID::WeaponDefault;
    case EquipmentCategory::Hat: return EquipmentID::HatDefault;
    case EquipmentCategory::Suit: return EquipmentID::SuitDefault;
    case EquipmentCategory::Aura: return EquipmentID::AuraDefault;
    case EquipmentCategory::Slash: return EquipmentID::SlashDefault;
    default: return EquipmentID::None;
  }
}

void PlayerLWFSprite::SetEquipment(EquipmentCategory category, EquipmentID look) {
  int slot = Slot(category);
  if (slot >= 0) painted_[slot] = look;
}

void PlayerLWFSprite::SetDefaultEquipment(EquipmentCategory category) {
  SetEquipment(category, DefaultLook(category));
}

EquipmentID PlayerLWFSprite::GetEquipment(EquipmentCategory category) const {
  int slot = Slot(category);
  return slot >= 0 ? painted_[slot] : EquipmentID::None;
}
