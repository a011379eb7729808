// The crafting-power banner across the play screen, once it has slid in.
#include "equipment/ui/CraftingPowerBannerPanel.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(equipment, "crafting-power-banner",
                    [] { return PanelFactory::CreateCraftingPowerBannerPanel("12") != nullptr; }, 1.5);
