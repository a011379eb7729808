#pragma once
// The pet ids and the small enumerations of the pet record. Member names are the keys everywhere:
// documents, saves, server messages, bonus sources and text ids.
#include "foundation/EnumNames.h"

// clang-format off
#define SKYREND_PET_IDS(X) \
  X(Default, -2) X(Darkness, -1) X(None, 0) \
  X(Pet1, 1) X(Pet2, 2) X(Pet3, 3) X(Pet4, 4) X(Pet5, 5) X(Pet6, 6) X(Pet7, 7) X(Pet8, 8) \
  X(Pet9, 9) X(Pet10, 10) X(Pet11, 11) X(Pet12, 12) X(Pet13, 13) X(Pet14, 14) X(Pet15, 15) \
  X(Pet16, 16) X(Pet17, 17) X(Pet18, 18) X(Pet19, 19) X(Pet20, 20) X(Pet21, 21) X(Pet22, 22) \
  X(Pet23, 23) X(Pet24, 24) X(Pet25, 25) X(Pet26, 26) X(Pet27, 27) X(Pet28, 28) X(Pet29, 29) \
  X(Pet30, 30) \
  X(SeasonalPet1, 31) X(SeasonalPet2, 32) X(SeasonalPet3, 33) X(SeasonalPet4, 34) \
  X(SeasonalPet5, 35) X(SeasonalPet6, 36) X(SeasonalPet7, 37) X(SeasonalPet8, 38) \
  X(SeasonalPet9, 39) X(SeasonalPet10, 40) X(SeasonalPet11, 41) X(SeasonalPet12, 42) \
  X(SeasonalPet13, 43) X(SeasonalPet14, 44) X(SeasonalPet15, 45)
// clang-format on
ZV_ENUM(PetID, SKYREND_PET_IDS)

#define SKYREND_PET_TYPES(X) X(None, 0) X(Legacy, 1) X(Exotic, 2) X(Endgame, 3)
ZV_ENUM(PetType, SKYREND_PET_TYPES)

#define SKYREND_PET_EQUIP_TYPES(X) X(None, 0) X(Damage, 1) X(Support, 2)
ZV_ENUM(PetEquipType, SKYREND_PET_EQUIP_TYPES)

// The pet's state in battle.
#define SKYREND_PET_STATES(X) X(Idle, 0) X(MashQTE, 1) X(BossQTE, 2) X(DualBurst, 3)
ZV_ENUM(PetState, SKYREND_PET_STATES)

inline constexpr int kPetIdCount = 45;
