#pragma once
// What the artifact screens ask of the subsystems above them; the defaults are the game without
// that owner.
#include <functional>

#include "foundation/HookSlots.h"
#include "prestige/PrestigePanelType.h"

struct ArtifactScreenHooks : HookSlots<ArtifactScreenHooks> {
  // The prestige panel of the given kind; `onSuccess` runs when its prestige went through.
  // Without a prestige panel the salvage that needs one is refused (logged), never done.
  std::function<bool(PrestigePanelType, std::function<void()>)> openPrestigePanel =
      [](PrestigePanelType, std::function<void()>) { return false; };
  // The artifact-tab tutorial is running: a discovery then buys at once.
  std::function<bool()> isArtifactTabTutorialActive = [] { return false; };
  // The VIP perk that adds the upgrade-all-favourites button.
  std::function<bool()> isUpgradeAllFavArtifactsUnlocked = [] { return false; };
};
