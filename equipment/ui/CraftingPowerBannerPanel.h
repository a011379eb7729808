#pragma once
// The banner that tells the crafting power grew, crossing the screen as a panel once the reward
// animation that raised it has ended.
#include <string>

class PanelScript;

namespace PanelFactory {
// `powerSuffix` follows the banner's text: the new power, or empty.
PanelScript* CreateCraftingPowerBannerPanel(const std::string& powerSuffix = "");
}  // namespace PanelFactory
