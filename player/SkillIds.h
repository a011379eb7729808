#pragma once
// The ids of the active skills, their states and the perks, shared by the player model, the
// sword master on the battlefield and the skills that own them. Names double as save, server,
// bonus and text keys, so members are never renamed.
#include "foundation/EnumNames.h"

// clang-format off
// Values 7 and 12-20 are unused. The members are listed in the order every-value walks visit
// them (-1 last).
#define ACTIVE_SKILL_ID_MEMBERS(X)                                                              \
  X(None, 0) X(TapBoost, 1) X(HelperBoost, 2) X(CritBoost, 3) X(ShadowClone, 4)                 \
  X(BurstDamage, 5) X(HandOfMidas, 6) X(PowerOfSwipe, 8) X(DoubleDamage, 9) X(ManaPotion, 10)   \
  X(Doom, 11) X(GoldCostReduction, 21) X(VideoAllDamage, 22) X(DualPet, 23)                     \
  X(StreamOfBlades, 24) X(ThunderVolley, 25) X(TwilightFairy, 26) X(AllDamageFairy, 27)         \
  X(AllGoldFairy, 28) X(GoldenMissile, 29) X(SeventhSkill, -1)
ZV_ENUM(ActiveSkillID, ACTIVE_SKILL_ID_MEMBERS)

#define SKILL_STATUS_MEMBERS(X) \
  X(None, -1) X(Locked, 0) X(Ready, 1) X(Active, 2) X(OnCooldown, 3) X(Blocked, 4)
ZV_ENUM(SkillStatus, SKILL_STATUS_MEMBERS)

#define PERK_ID_MEMBERS(X)                                                                  \
  X(None, 0) X(MakeItRain, 1) X(ManaPotion, 2) X(Doom, 3) X(ClanMakeItRain, 4)               \
  X(PowerOfSwipe, 5) X(DoubleDamage, 6) X(VideoAllDamage, 7)
ZV_ENUM(PerkID, PERK_ID_MEMBERS)
// clang-format on
