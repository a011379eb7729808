#pragma once
// What the artifact screens ask of the subsystems above them; the defaults are the game without
// that owner.
#include <functional>

#include "foundation/HookSlots.h"

struct ArtifactScreenHooks : HookSlots<ArtifactScreenHooks> {
  // The artifact-tab tutorial is running: a discovery then buys at once.
  SKYREND_SLOT(tutorials, isArtifactTabTutorialActive, std::function<bool()>) = [] {
    return false;
  };
  // The VIP perk that adds the upgrade-all-favourites button.
  SKYREND_SLOT(shop, isUpgradeAllFavArtifactsUnlocked, std::function<bool()>) = [] {
    return false;
  };
};
