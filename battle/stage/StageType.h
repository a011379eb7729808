#pragma once
// The battle mode. One stage logic serves each; exactly one is current.
#include "foundation/EnumNames.h"

#define STAGE_TYPE_MEMBERS(X) \
  X(None, 0) X(Main, 1) X(Tournament, 2) X(Dungeon, 3) X(ClanDungeon, 4) X(ChallengeTournament, 5)
ZV_ENUM(StageType, STAGE_TYPE_MEMBERS)
