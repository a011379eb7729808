#pragma once
// The ids the sword master shares with the talents and equipment above the battle; the skills'
// and perks' own are in player/SkillIds.h. The battle needs their names (bonus identifiers and
// resource names are made from them), so the lists live here, below all of their owners.
#include "foundation/EnumNames.h"
#include "player/EquipmentCategory.h"
#include "player/EquipmentID.h"
#include "player/SkillIds.h"

// clang-format off
// Every talent by its key: live ones positive, retired ones negative (their names still read
// from old saves, share texts and server data, but they never enter the tree).
#define TALENT_ID_MEMBERS(X) \
  X(None, 0) X(TapDmg, 1) X(TapDmgFromHelpers, 2) X(BurstSkillBoost, 3) X(HeavyStrikes, 4) \
  X(BurstDamageMultiCastSkill, 5) X(FairyGold, 6) X(Frenzy, 7) X(BurstSkillMana, 8) \
  X(FairyChance, 9) X(TwilightGathering, 10) X(TwilightGatheringMultiCastSkill, 11) \
  X(PetDmg, 12) X(FireTapSkillBoost, 13) X(PetEquipmentBoost, 14) X(PetGoldQTE, 15) \
  X(CombatTechniques, 16) X(TapBoostMultiCastSkill, 17) X(PetQTE, 18) X(DualPetBoost, 19) \
  X(PetBonusBoost, 20) X(BossDmgQTE, 21) X(DualPetMultiCast, 22) X(AllHelperDmg, 23) \
  X(HelperDmgSkillBoost, 24) X(ClanShipDmg, 25) X(HelperBoost, 26) \
  X(HelperInspiredWeaken, 27) X(ClanQTE, 28) X(HelperDmgQTE, 29) \
  X(HelperBoostMultiCastSkill, 30) X(ClanShipStun, 31) X(ClanShipVoltage, 32) \
  X(ClanShipVoltageMultiCastSkill, 33) X(CloneDmg, 34) X(MPCapacityBoost, 35) \
  X(CloneSkillBoost, 36) X(BossTimer, 37) X(ManaMonster, 38) \
  X(ShadowCloneMultiCastSkill, 39) X(CritSkillBoost, 40) X(ManaStealSkillBoost, 41) \
  X(ForbiddenContract, 42) X(PuppetMaster, 43) X(TerrifyingPact, 44) X(OfflineGold, 45) \
  X(CritSkillBoostDmg, 46) X(UltraDagger, 47) X(MultiMonsters, 48) X(PoisonedBlade, 49) \
  X(Cloaking, 50) X(GuidedBlade, 51) X(CriticalHit, 52) X(StreamOfBladesMultiCastSkill, 53) \
  X(Backstab, 54) X(LoadedDice, 55) X(Transmutation, 56) X(GoldGun, 57) X(ChestGold, 58) \
  X(MidasSkillBoost, 59) X(MagnumOpus, 60) X(LovePotion, 61) \
  X(HandOfMidasMultiCastSkillBoost, 62) X(RoyalContract, 63) X(KratosSummon, 64) \
  X(AuricShot, 65) X(ExplosivesExpert, 66) X(LessMonsters, -1) X(HelperOfflineDmg, -2) \
  X(BossCountQTE, -3) X(GoblinQTE, -4) X(MPRegenBoost, -5) X(MeleeHelperDmg, -6) \
  X(SpellHelperDmg, -7) X(GoldRateBoost, -8) X(SplashDmg, -9) X(RangedHelperDmg, -10) \
  X(HelperCountQTE, -11) X(HelperCritSkill, -12) X(AutoAdvance, -13) X(PetOfflineDmg, -14) \
  X(InactiveClanShip, -15) X(OfflineCloneDmg, -16) X(BurstDamageMultiCastSkillBoost, -17) \
  X(TapBoostMultiCastSkillBoost, -18) X(DualPetMultiCastBoost, -19) X(Fairy, -20) \
  X(FairyGoldBoost, -21) X(StrokeOfLuck, -22) X(SoulBlade, -23) \
  X(ClanShipVoltageMultiCast, -24) X(TwilightGatheringMultiCast, -25)
ZV_ENUM(TalentID, TALENT_ID_MEMBERS)

#define EQUIPMENT_ACTION_MEMBERS(X) X(Init, 0) X(Add, 1) X(Equip, 2) X(Feed, 3) X(Lock, 4) X(Hide, 5)
ZV_ENUM(EquipmentAction, EQUIPMENT_ACTION_MEMBERS)

// clang-format on
