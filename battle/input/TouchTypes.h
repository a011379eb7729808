#pragma once
// The touch event the battle's touch controller raises: (finger id, phase, battlefield point with
// z = 0). The phases and the touchable base come from the interface's TouchableObject.
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "ui/TouchableObject.h"

using TouchEventDelegate = platform::Event<int, TouchType, platform::Vector3>;
