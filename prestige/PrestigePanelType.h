#pragma once
// What the prestige confirmation was opened for; the artifact screens open it to salvage or
// disenchant an artifact together with the next prestige.
#include "foundation/EnumNames.h"

#define SKYREND_PRESTIGE_PANEL_TYPES(X) X(Default, 0) X(ArtifactSalvage, 2) X(ArtifactDisenchant, 3)
ZV_ENUM(PrestigePanelType, SKYREND_PRESTIGE_PANEL_TYPES)
