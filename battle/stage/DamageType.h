#pragma once
// The source and kind of one attack. The values are dense from 0: the battle's rule sets
// (spawn bypass, no multipliers, full skip, splash through the boss) are sets of them.
#include "foundation/EnumNames.h"

ZV_ENUM_SEQUENTIAL(DamageType, Test, Tap, TapCrit, TapSpecialCrit, Helper, HelperCrit,
                   HelperEnhanced, HelperEnhancedCrit, HelperQTE, Pet, PetCrit, PetBurst,
                   PetBurstCrit, PetZip, DualZip, Splash, DamageOverTime, Doom,
                   ActiveSkillHeavenlyStrike, ActiveSkillHeavenlyStrikeCrit, ActiveSkillFireGolem,
                   ActiveSkillFireGolemCrit, ActiveSkillMegaCoin, ActiveSkillShadowClone,
                   ActiveSkillShadowCloneCrit, ClanShip, ClanShipCrit, ClanShipTapped,
                   SummonClanMate, SummonClanMateCrit, LightningStrike, Dagger, DaggerCrit,
                   DaggerCyclone, DualBurst, ClanShipThunderVolley, ClanShipThunderVolleyCrit,
                   GoldGunRegular, GoldGunMagnumOpus, GoldenMissile, TwilightFairy)
