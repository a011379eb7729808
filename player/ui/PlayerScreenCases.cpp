// The player's own screens for the screen check and the gallery: the sword master's tab, the
// statistics, the calculator and a bonus summary as a player meets them.
#include <map>

#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "player/screens/CalculatorPanelScript.h"
#include "player/screens/StatsPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(player, "player-tab", [] { return ScreenCases::OpenTab(Tab::TabPlayer); }, kSettle, ScreenCases::CloseTab);
SKYREND_SCREEN_CASE(player, "player-stats", [] {
  return PanelFactory::CreateStatsPanel("DEFAULT_STATSPANEL_DESC") != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(player, "player-calculator", [] {
  return PanelFactory::CreateCalculatorPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(player, "player-bonus-summary", [] {
  const std::map<BonusType, ZVDouble> amounts = {{BonusType::TapDamage, ZVDouble(2.5)},
                                                 {BonusType::AllHelperDamage, ZVDouble(1.8)},
                                                 {BonusType::GoldAll, ZVDouble(1.4)}};
  return PanelFactory::CreateBonusSummaryPanel(amounts) != nullptr;
}, kSettle, {});
