/*
 * Each list macro pairs names with fixed numbers, and ZV_ENUM turns the list into the enumeration
 * named beside it. The order of the tile states matters, because DungeonAutoplay compares them
 * with >= ContentVisible.
 */
#pragma once
// The enumerations the dungeon quest shares; their names are keys of tile texts and saves.
#include <cstdint>

#include "foundation/EnumNames.h"

// The numbers are written out, so LadderUp can stand last with 7 without shifting Door from 6.
#define SKYREND_DQ_TILE_TYPES(X) \
  X(None, 0) X(Start, 1) X(Empty, 2) X(Reward, 3) X(Key, 4) X(Ladder, 5) X(Door, 6) X(LadderUp, 7)
ZV_ENUM(DungeonQuestTileType, SKYREND_DQ_TILE_TYPES)

#define SKYREND_DQ_TIERS(X) X(None, 0) X(Common, 1) X(Silver, 2) X(Gold, 3) X(Special, 4)
ZV_ENUM(DungeonQuestTier, SKYREND_DQ_TIERS)

#define SKYREND_DQ_TILE_STATES(X) \
  X(None, 0) X(Hidden, 1) X(Visible, 2) X(Explorable, 3) X(ContentVisible, 4) X(Visited, 5)
ZV_ENUM(DungeonQuestTileState, SKYREND_DQ_TILE_STATES)

#define SKYREND_DQ_SERVER_STATES(X) X(None, 0) X(PendingVisited, 1) X(Visited, 2)
ZV_ENUM(DungeonQuestServerState, SKYREND_DQ_SERVER_STATES)

#define SKYREND_DQ_PERCEIVABILITY(X) X(Perceivable, 0) X(Secret, 1)
ZV_ENUM(DungeonQuestTilePerceivability, SKYREND_DQ_PERCEIVABILITY)

#define SKYREND_DQ_RESOURCE_TYPES(X) \
  X(None, 0) X(Torches, 1) X(KeySilver, 2) X(KeyGold, 3) X(KeySpecial, 4)
ZV_ENUM(DungeonQuestResourceType, SKYREND_DQ_RESOURCE_TYPES)
