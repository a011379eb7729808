#pragma once
// The kinds of prestige reward; the member names are part of text ids and sprite names.
#include "foundation/EnumNames.h"

#define SKYREND_PRESTIGE_REWARD_TYPES(X)                                                         \
  X(None, 0)                                                                                     \
  X(Artifact, 1) X(SkillPoint, 2) X(FirstTimePrestige, 3) X(AdditiveRelicMultiplier, 4)          \
      X(HolidayCurrency, 5) X(SeasonalRelics, 6) X(SeasonalRelicsMultiplier, 7) X(GorakSouls, 8) \
          X(BombGameEventCurrency, 9) X(ClanPrestigeMinigameCurrency, 10)                        \
              X(SoloPrestigeMinigameCurrency, 11)
ZV_ENUM(PrestigeRewardType, SKYREND_PRESTIGE_REWARD_TYPES)
