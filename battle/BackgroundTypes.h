#pragma once
// The battlefield's themes, the hero platforms and the records of the stage table.
#include <cstdint>
#include <vector>

#include "foundation/EnumNames.h"

// clang-format off
#define SKYREND_BACKGROUND_TYPES(X) \
  X(None, -1) X(ArcaneFields, 0) X(Cybertown, 1) X(EnchantedForest, 2) X(FalloutLand, 3) \
  X(FlamingCavern, 4) X(ForgottenRuins, 5) X(IceGuardians, 6) X(LostCity, 7) \
  X(MechFactory, 8) X(Moonlight, 9) X(Savannah, 10) X(BushidoValley, 11) X(Meadow, 12) \
  X(Canyon, 13) X(ChallengeTournament, 14)
#define SKYREND_CHARACTER_TYPES(X) X(ZezadEvudiz, 0)
#define SKYREND_PLATFORM_POSITIONS(X) \
  X(None, -1) X(BottomLeft, 0) X(TopLeft, 1) X(BottomRight, 2) X(MiddleBottomRight, 3) \
  X(MiddleTopRight, 4) X(TopRight, 5) X(All, 6)
// clang-format on

ZV_ENUM(BackgroundType, SKYREND_BACKGROUND_TYPES)
ZV_ENUM(CharacterType, SKYREND_CHARACTER_TYPES)
ZV_ENUM(PlatformPosition, SKYREND_PLATFORM_POSITIONS)

// Themes that have a background of their own: ArcaneFields (0) to ChallengeTournament (14).
inline constexpr int kBackgroundThemeCount = 15;

// A monster look: the monster kind's value (a MonsterType) and its one-digit variation.
struct BackgroundLook {
  int monsterType = 2;  // Cactus
  int id = 1;
  friend bool operator==(const BackgroundLook&, const BackgroundLook&) = default;
};

// One stage entry of the cycle.
struct BackgroundInfo {
  BackgroundType backgroundType = BackgroundType::ArcaneFields;
  BackgroundLook stageBoss;
  std::vector<BackgroundLook> monsterIDList;
};

// One row of the cycle table, keyed by the stage it starts from.
struct BackgroundCycleInfo {
  int stageLevel = 1;
  int themeEnd = 10;
  int numberOfMonsters = 1;
  float monsterScale = 1;
};
