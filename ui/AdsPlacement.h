#pragma once
// Where in the game a rewarded video is offered. The member names travel to the ad service and
// the analytics as the placement's name.
#include "foundation/EnumNames.h"

// clang-format off
#define ADS_PLACEMENT_MEMBERS(X) \
  X(None, 0) X(Fairy, 1) X(WelcomeBackPanel, 2) X(DailyAchievementWatchVideos, 3) \
  X(VideoAllDamage, 4) X(AdChest, 5) X(PrestigeBonus, 6) X(PetChest, 7) X(DiamondChest, 8) \
  X(VideoPetEgg, 9)
ZV_ENUM(AdsPlacement, ADS_PLACEMENT_MEMBERS)
// clang-format on
