#pragma once
// The equipment slots of the sword master. The player model sorts its body-part layout by them
// and the battle dresses the figure by them; the equipment subsystem above both owns the items.
#include "foundation/EnumNames.h"

// clang-format off
#define EQUIPMENT_CATEGORY_MEMBERS(X) \
  X(None, -1) X(Weapon, 0) X(Hat, 1) X(Suit, 2) X(Aura, 3) X(Slash, 4) X(All, 5)
ZV_ENUM(EquipmentCategory, EQUIPMENT_CATEGORY_MEMBERS)
// clang-format on
