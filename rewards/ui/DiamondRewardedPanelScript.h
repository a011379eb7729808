#pragma once
// The alert that tells the player how many diamonds the server granted on its side, opened when
// a diamond sync finds them.
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Sprite;
}

class DiamondRewardedPanelScript : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/DiamondRewardedPanel";

  platform::Handle<platform::Sprite> headerIcon;

  void Initialize(int rewardedAmount);
};

namespace PanelFactory {
DiamondRewardedPanelScript* CreateDiamondRewardedPanel(int amount);
}  // namespace PanelFactory
