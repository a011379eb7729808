#pragma once
// The crafting help panel: what sets and crafting power are, and a bar of the shards spent
// towards the next crafting power level. Filled once, when it opens.
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

namespace platform {
class Sprite;
}  // namespace platform

class CraftingOverviewPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CraftingOverviewPanelPrefab";
  static constexpr float kBarWidth = 4.4f;

  platform::Handle<RichTextLabel> equipmentSetTitle, equipmentSetBody, craftingPowerTitle,
      craftingPowerBody, craftingPowerBarTitle, craftingPowerBarText;
  platform::Handle<platform::Sprite> craftingPowerFillBar;

  void Init();
  // The bar's share: (spent + step - next) / step, kept within [0, 1].
  static float FillShare(int spent, int step, int next);
};

namespace PanelFactory {
CraftingOverviewPanelScript* CreateCraftingOverviewPanel();
}  // namespace PanelFactory
