// The heroes' screens for the screen check and the gallery, as a player meets them some stages
// in: the first six heroes hired at falling levels, two of their weapons found.
#include "heroes/HelperInfoPanel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperTabScript.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "heroes/LoreBookScript.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

// Given once a game (each screen size loads the game anew): later cases find the same heroes.
void Fill() {
  HelperModel* heroes = HelperModel::instance();
  const HelperInfo* first = heroes ? heroes->GetHelperInfo(HelperID::H01) : nullptr;
  if (first == nullptr || first->isUnlocked()) return;
  const HelperID hired[] = {HelperID::H01, HelperID::H02, HelperID::H03,
                            HelperID::H04, HelperID::H05, HelperID::H06};
  int levels = 60;
  for (HelperID id : hired) {
    // Given their levels as the hires a player paid for left them: a purchase needs the gold,
    // and gold given for it would show the tab rows the player could afford for a moment.
    HelperInfo* info = heroes->GetHelperInfo(id);
    if (info == nullptr) continue;
    info->SetLevel(levels);
    info->RefreshInfo();
    info->RefreshUpgradeUIAmounts(false);
    heroes->HelperUpgradeDelegate.Invoke(info);
    levels /= 2;
  }
  heroes->SetHelperWeaponLevel(HelperID::H01, 2, false);
  heroes->SetHelperWeaponLevel(HelperID::H03, 1, false);
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;
constexpr const char* kAutoBuyCaseBonus = "ScreenCaseAutoBuy";

// The tab open with a row for each hired hero: the heroes were hired while the tab was shut,
// where a hire in the tab adds the rows as it goes.
bool OpenTabWithRows() {
  if (!ScreenCases::OpenTab(Tab::TabHelper)) return false;
  if (HelperTabScript* tab = platform::GameObject::FindObjectOfType<HelperTabScript>()) {
    tab->PopulateListItems();
  }
  return true;
}

}  // namespace

SKYREND_SCREEN_CASE(heroes, "heroes-tab", [] {
  Fill();
  return OpenTabWithRows();
}, kSettle, ScreenCases::CloseTab);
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
// The tab while the automatic buyer runs: its arrows turn and its ring stands two thirds of
// the way to the next run.
SKYREND_SCREEN_CASE(heroes, "heroes-tab-auto-buy", [] {
  Fill();
  HelperModel* heroes = HelperModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (heroes == nullptr || bonuses == nullptr) return false;
  bonuses->ModifyBonus(BonusType::AutoBuyHeroes, ZVDouble(30), kAutoBuyCaseBonus, true);
  heroes->ToggleAutoUpgrade(true);
  heroes->LastAutoUpgradeTime = ZVTime::currentTimeUTC().AddSeconds(-20);
  return OpenTabWithRows();
}, kSettle, [] {
  ScreenCases::CloseTab();
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(kAutoBuyCaseBonus, true);
});
