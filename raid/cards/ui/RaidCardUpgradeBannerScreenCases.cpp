// The raid card upgrade banner across the play screen, once it has slid in.
#include "raid/cards/ui/RaidCardUpgradeBannerPanel.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(raid, "cards-upgrade-banner",
                    [] { return PanelFactory::CreateRaidCardUpgradeBannerPanel() != nullptr; }, 1.5);
