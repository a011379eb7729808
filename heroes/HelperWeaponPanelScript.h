#pragma once
// The hero masteries panel's static tables: which hero each scroll belongs to, and the ids its
// slots carry. The panel itself comes with the hero tab.
#include "heroes/HelperTypes.h"

class HelperWeaponPanelScript {
 public:
  static HelperID GetHelperIDFromID(int id) {
    return id < 0 ? HelperID::None : static_cast<HelperID>(id);
  }
  static ScrollID GetScrollIDFromID(int id) {
    return id < 0 ? ScrollID::None : static_cast<ScrollID>(id);
  }
  static HelperID MapScrollIDToHelperID(ScrollID id);
};
