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

// What the menu bar was before a case showed it.
struct MenuBarState {
  bool hidden = false;
  Tab disabled = Tab::None;
};
MenuBarState menuBarBefore;

// As a finger on the menu bar's tab button would. A new game hides the bar until its tutorials
// bring it; it is shown with the tab as they show it, and put back by CloseTab.
bool OpenTab(Tab tab) {
  MenuBar* bar = MenuBar::instance();
  platform::Button* button = bar ? bar->GetTabButton(tab) : nullptr;
  if (button == nullptr) return false;
  menuBarBefore = {!button->gameObject()->activeInHierarchy(),
                   bar->IsMenuButtonAvailable(tab) ? Tab::None : tab};
  bar->ToggleMenuBar(true);
  bar->ToggleTab(tab, true);
  button->Click();
  return bar->activeTab == tab;
}

void CloseTab() {
  MenuBar* bar = MenuBar::instance();
  if (bar == nullptr) return;
  if (menuBarBefore.disabled != Tab::None) bar->ToggleTab(menuBarBefore.disabled, false);
  if (menuBarBefore.hidden) bar->ToggleMenuBar(false);
  menuBarBefore = {};
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(player, "player-tab", [] { return OpenTab(Tab::TabPlayer); }, kSettle, CloseTab);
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
