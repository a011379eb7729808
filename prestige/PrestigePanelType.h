#pragma once
// What the prestige panel was opened for: a plain prestige, or one that also applies a skill-tree
// reset, an artifact salvage or disenchant, or a tournament join.
#include "foundation/EnumNames.h"

#define SKYREND_PRESTIGE_PANEL_TYPES(X) \
  X(Default, 0) X(SkillTreeReset, 1) X(ArtifactSalvage, 2) X(ArtifactDisenchant, 3)    \
      X(JoinTournament, 4)
ZV_ENUM(PrestigePanelType, SKYREND_PRESTIGE_PANEL_TYPES)
