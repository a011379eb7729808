#pragma once
// Where in the game a rewarded video is offered. The member names travel to the ad service and
// the analytics as the placement's name.
#include "foundation/EnumNames.h"

// clang-format off
#define ADS_PLACEMENT_MEMBERS(X) X(None, 0) X(WelcomeBackPanel, 1)
ZV_ENUM(AdsPlacement, ADS_PLACEMENT_MEMBERS)
// clang-format on
