/*
 * Defines each enumeration from one list macro of names and numbers that is handed to ZV_ENUM, so
 * a member is added in its list alone. The part list goes through a second macro that makes three
 * members for each position. Other code computes with the part values: (value - 3) / 3 is the
 * position and the remainder the layer, so they can't be renumbered freely. The highest,
 * ArmorFingerThumbLeft, is 5 + 3 * 20 = 65, which makes 66 values with None.
 */
#pragma once
// The enumerations of the raid enemies, their parts and the raid modes. Member names are the keys
// of documents, blueprints, the atlas layout and server messages.
#include "foundation/EnumNames.h"

// The practice lord sits below None at -1. A loop from EnemyPractice to EnemyGlobalBoss therefore
// passes through 0 and has to skip it, and a value can't serve directly as an array index.
#define SKYREND_RAID_ENEMIES(X)                                                              \
  X(EnemyPractice, -1) X(None, 0) X(Enemy1, 1) X(Enemy2, 2) X(Enemy3, 3) X(Enemy4, 4)        \
  X(Enemy5, 5) X(Enemy6, 6) X(Enemy7, 7) X(Enemy8, 8) X(EnemyGlobalBoss, 9)
// The spelling matters beyond the code: the name key of Enemy3 is RAID_ENEMY_NAME_Enemy3, so a
// renamed member would ask for another text.
ZV_ENUM(RaidEnemy, SKYREND_RAID_ENEMIES)

#define SKYREND_RAID_PART_TYPES(X) X(None, 0) X(Skeleton, 1) X(Body, 2) X(Armor, 3)
ZV_ENUM(RaidEnemyPartType, SKYREND_RAID_PART_TYPES)

#define SKYREND_RAID_PART_REGIONS(X) \
  X(None, 0) X(Head, 1) X(Chest, 2) X(Arm, 3) X(Leg, 4) X(Finger, 5)
ZV_ENUM(RaidEnemyPartRegion, SKYREND_RAID_PART_REGIONS)

#define SKYREND_RAID_PART_STATES(X) \
  X(None, 0) X(Default, 1) X(Reinforced, 2) X(Undamagable, 3) X(Defeated, 4)
ZV_ENUM(RaidEnemyPartState, SKYREND_RAID_PART_STATES)

#define SKYREND_RAID_TARGET_PARTS(X)                                                      \
  X(None, 0) X(Head, 1) X(Chest, 2) X(RightArm, 3) X(LeftArm, 4) X(RightLeg, 5) X(LeftLeg, 6) \
  X(RightFinger, 7) X(LeftFinger, 8)
ZV_ENUM(RaidEnemyTargetPart, SKYREND_RAID_TARGET_PARTS)

#define SKYREND_RAID_TARGET_TYPES(X) X(None, 0) X(Avoid, 1) X(Target, 2) X(Warn, 3)
ZV_ENUM(RaidEnemyTargetType, SKYREND_RAID_TARGET_TYPES)

// Each of the 21 positions has a skeleton, a body and an armour member, 3 + 3p + layer.
#define SKYREND_RAID_POSITION_(X, pos, p) \
  X(Skeleton##pos, 3 + 3 * (p)) X(Body##pos, 4 + 3 * (p)) X(Armor##pos, 5 + 3 * (p))
// clang-format off
#define SKYREND_RAID_PARTS(X) \
  X(None, 0) X(SkeletonEyeRight, 1) X(SkeletonEyeLeft, 2) \
  SKYREND_RAID_POSITION_(X, Head, 0) SKYREND_RAID_POSITION_(X, ChestUpper, 1) \
  SKYREND_RAID_POSITION_(X, ChestLower, 2) SKYREND_RAID_POSITION_(X, LegUpperRight, 3) \
  SKYREND_RAID_POSITION_(X, LegLowerRight, 4) SKYREND_RAID_POSITION_(X, LegLowerLeft, 5) \
  SKYREND_RAID_POSITION_(X, LegUpperLeft, 6) SKYREND_RAID_POSITION_(X, ArmUpperRight, 7) \
  SKYREND_RAID_POSITION_(X, ArmLowerRight, 8) SKYREND_RAID_POSITION_(X, ArmUpperLeft, 9) \
  SKYREND_RAID_POSITION_(X, ArmLowerLeft, 10) SKYREND_RAID_POSITION_(X, HandRight, 11) \
  SKYREND_RAID_POSITION_(X, HandLeft, 12) SKYREND_RAID_POSITION_(X, Finger1Right, 13) \
  SKYREND_RAID_POSITION_(X, Finger2Right, 14) SKYREND_RAID_POSITION_(X, Finger3Right, 15) \
  SKYREND_RAID_POSITION_(X, FingerThumbRight, 16) SKYREND_RAID_POSITION_(X, Finger1Left, 17) \
  SKYREND_RAID_POSITION_(X, Finger2Left, 18) SKYREND_RAID_POSITION_(X, Finger3Left, 19) \
  SKYREND_RAID_POSITION_(X, FingerThumbLeft, 20)
// clang-format on
ZV_ENUM(RaidEnemyPart, SKYREND_RAID_PARTS)
inline constexpr int kRaidEnemyPartCount = 66;  // None included

// The numbers are written out, so a new type added with a free number leaves the values of the
// others as they are.
#define SKYREND_RAID_TYPES(X) X(None, 0) X(Clan, 1) X(Practice, 2) X(Solo, 3) X(Global, 4)
ZV_ENUM(RaidType, SKYREND_RAID_TYPES)

#define SKYREND_RAID_MODES(X) X(None, 0) X(Stockpile, 1) X(TeamAssault, 2)
ZV_ENUM(RaidMode, SKYREND_RAID_MODES)

#define SKYREND_GLOBAL_RAID_PHASES(X) X(None, 0) X(Army, 1) X(Elite, 2) X(Boss, 3)
ZV_ENUM(GlobalRaidPhase, SKYREND_GLOBAL_RAID_PHASES)

#define SKYREND_RAID_AREAS(X)                                                           \
  X(None, 0) X(Area1, 1) X(Area2, 2) X(Area3, 3) X(Area4, 4) X(AreaSpecial1, 5) \
  X(AreaGlobalBoss, 6) X(AreaPractice, 7)
ZV_ENUM(RaidArea, SKYREND_RAID_AREAS)
