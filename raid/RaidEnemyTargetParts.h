#pragma once
// The eight aiming zones of a Gorak lord and the parts of each layer in them. The lower arms,
// legs and chest, the eyes and the fingers lie in no zone.
#include "raid/RaidEnemyTypes.h"

RaidEnemyTargetPart GetTargetPart(RaidEnemyPart part);
RaidEnemyPart GetArmorPartFromTargetPart(RaidEnemyTargetPart target);
RaidEnemyPart GetBodyPartFromTargetPart(RaidEnemyTargetPart target);
RaidEnemyPart GetSkeletonPartFromTargetPart(RaidEnemyTargetPart target);
