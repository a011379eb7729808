#pragma once
// The ids the sword master shares with the talents and equipment above the battle; the skills'
// and perks' own are in player/SkillIds.h. Those subsystems own the full lists; the battle needs
// their names (bonus identifiers and resource names are made from them), so the members it reads
// live here, below all of them.
#include "foundation/EnumNames.h"
#include "player/EquipmentCategory.h"
#include "player/EquipmentID.h"
#include "player/SkillIds.h"

// clang-format off
// Only the talents the battle and the talent effects above it read.
#define TALENT_ID_MEMBERS(X)                                                                  \
  X(None, 0) X(BurstSkillBoost, 3) X(Frenzy, 7) X(TwilightGathering, 10)                      \
  X(FireTapSkillBoost, 13)                                                                    \
  X(HelperDmgSkillBoost, 24) X(HelperBoost, 26) X(ClanShipStun, 31) X(CloneDmg, 34)           \
  X(CloneSkillBoost, 36) X(BossTimer, 37) X(CritSkillBoost, 40) X(ForbiddenContract, 42)      \
  X(TerrifyingPact, 44) X(UltraDagger, 47) X(PoisonedBlade, 49) X(Cloaking, 50)             \
  X(LoadedDice, 55) X(GoldGun, 57) X(ChestGold, 58)                      \
  X(MidasSkillBoost, 59) X(MagnumOpus, 60) X(RoyalContract, 63) X(KratosSummon, 64)
ZV_ENUM(TalentID, TALENT_ID_MEMBERS)

#define EQUIPMENT_ACTION_MEMBERS(X) X(Init, 0) X(Add, 1) X(Equip, 2) X(Feed, 3) X(Lock, 4) X(Hide, 5)
ZV_ENUM(EquipmentAction, EQUIPMENT_ACTION_MEMBERS)

// clang-format on
