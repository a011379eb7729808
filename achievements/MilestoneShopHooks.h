#pragma once
// What the milestones ask of the shop above them: a collected milestone that names a bundle has
// the shop look for the bundles it unlocks. Without a shop there is nothing to look for.
#include <functional>

#include "foundation/HookSlots.h"

struct MilestoneShopHooks : HookSlots<MilestoneShopHooks> {
  SKYREND_SLOT(shop, checkForNewBundles, std::function<void()>) = [] {};
};
