#pragma once
// The sword master's clips; each name is a clip of his movie's and the effect movies' flags.
#include "foundation/EnumNames.h"

// clang-format off
ZV_ENUM_SEQUENTIAL(PlayerAnimations,
  Idle, Attack01, Attack02, Attack03, Attack04, Attack05, Attack06, Crit01, Crit02, Crit03,
  Crit04, Crit05, Crit06, HeavenlyStrikeStart, HeavenlyStrikeAttack1, HeavenlyAngelStrikeStart,
  HeavenlyAngelStrikeAttack1, HeavenlyAngelStrikeAttack2, IfritEnter, IfritIdle,
  IfritAttackLeft, IfritAttackRight, IfritExit, PowerUpIdle, FrenzyAttack, ShadowCloneStart,
  ShadowCloneLoop, ShadowCloneEnd, FireOrb, WaterOrb, Prestige, EnterScreen, Explosion1,
  Explosion2, Explosion3, Explosion4, HelperSpawnStart, HelperSpawnEnd, DoomStart, LandStart,
  LendEnd, TakeOffStart, TakeOffEnd, CheerInitStart, CheerInitCont, CheerIdleLoop, CheerEnd,
  IdleWaitStart, IdleWaitStand, IdleWaitLoop, IdleRest1, IdleRest2, TestEverything)
// clang-format on
