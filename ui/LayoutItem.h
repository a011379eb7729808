#pragma once
// The bounds a template gives an item for laying it out (local units): a drop-down menu spaces
// its items by the item's height and starts them at the menu's lower bound.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class LayoutItem : public platform::Component {
 public:
  platform::Vector3 boundsMin;
  platform::Vector3 boundsMax;
};
