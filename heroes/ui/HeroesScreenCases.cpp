// The heroes' screens for the screen check and the gallery, as a player meets them some stages
// in: the first six heroes hired at falling levels, two of their weapons found.
#include "heroes/HelperInfoPanel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "heroes/LoreBookScript.h"
#include "platform/ui/Button.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

// Given once: later cases find the same heroes.
void Fill() {
  HelperModel* heroes = HelperModel::instance();
  static bool given = false;
  if (heroes == nullptr || given) return;
  given = true;
  const HelperID hired[] = {HelperID::H01, HelperID::H02, HelperID::H03,
                            HelperID::H04, HelperID::H05, HelperID::H06};
  int levels = 60;
  for (HelperID id : hired) {
    heroes->UpgradeHelper(id, levels, true);
    levels /= 2;
  }
  heroes->SetHelperWeaponLevel(HelperID::H01, 2, false);
  heroes->SetHelperWeaponLevel(HelperID::H03, 1, false);
}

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

SKYREND_SCREEN_CASE(heroes, "heroes-tab", [] {
  Fill();
  return OpenTab(Tab::TabHelper);
}, kSettle, CloseTab);
SKYREND_SCREEN_CASE(heroes, "heroes-info", [] {
  Fill();
  return PanelFactory::CreateHelperInfoPanel(HelperID::H01, 0, {}) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(heroes, "heroes-lore-book", [] {
  Fill();
  return PanelFactory::CreateLoreBookPanel("H02") != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(heroes, "heroes-weapons", [] {
  Fill();
  return PanelFactory::CreateHelperWeaponPanel() != nullptr;
}, kSettle, {});
