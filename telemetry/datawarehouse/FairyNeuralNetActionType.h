#pragma once
// How the fairies' neural-network chooser took part in a video draw. The fairy-show record sends
// the member's name, so the enumeration lives here, below the fairies that set it.
#include "foundation/EnumNames.h"

// clang-format off
#define FAIRY_NEURAL_NET_ACTION_MEMBERS(X) X(None, 0) X(Best, 1) X(Fallback, 2) X(Random, 3)
ZV_ENUM(FairyNeuralNetActionType, FAIRY_NEURAL_NET_ACTION_MEMBERS)
// clang-format on
