// The equipment's screens for the screen check and the gallery, filled as a player meets them a
// few hundred stages in: a worn legendary weapon and mythic hat, spare items of each rarity, one
// of them locked.
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftingOverviewPanelScript.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

EquipmentInfo* Give(const char* id, long long slot, int level) {
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return nullptr;
  if (EquipmentInfo* had = model->GetBackpackInfoFromUniqueID(slot)) return had;
  const platform::Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", level}};
  model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "ScreenCase");
  return model->GetBackpackInfoFromUniqueID(slot);
}

struct Backpack {
  EquipmentInfo* wornWeapon = nullptr;
  EquipmentInfo* spareSuit = nullptr;
};

// Given once; later cases find the same items.
Backpack Fill() {
  Backpack items;
  items.wornWeapon = Give("Weapon_Bane", 9101, 42);
  EquipmentInfo* hat = Give("Hat_AirshipEngineer", 9102, 35);
  items.spareSuit = Give("Suit_AirshipEngineer", 9103, 28);
  Give("Aura_Airforce", 9104, 20);
  Give("Slash_Surf", 9105, 12);
  Give("Weapon_BBQ", 9106, 8);
  if (EquipmentInfo* locked = Give("Hat_Bane", 9107, 30)) locked->Locked = true;
  EquipmentController* controller = EquipmentController::instance();
  if (controller != nullptr) {
    if (items.wornWeapon && !items.wornWeapon->Equipped()) controller->EquipEquipment(items.wornWeapon);
    if (hat && !hat->Equipped()) controller->EquipEquipment(hat);
  }
  return items;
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

const EquipmentMetaData* Piece(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces = model ? model->GetEquipmentsFromSet(set) : nullptr;
  return pieces && !pieces->empty() ? pieces->front() : nullptr;
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(equipment, "equipment-tab", [] {
  Fill();
  return OpenTab(Tab::TabEquipment);
}, kSettle, CloseTab);
SKYREND_SCREEN_CASE(equipment, "equipment-tab-hats", [] {
  Fill();
  if (!OpenTab(Tab::TabEquipment)) return false;
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  platform::Button* hats =
      tab ? tab->slotButtons[static_cast<size_t>(EquipmentCategory::Hat)].Get() : nullptr;
  if (hats == nullptr) return false;
  hats->Click();
  return true;
}, kSettle, CloseTab);
SKYREND_SCREEN_CASE(equipment, "equipment-item-worn", [] {
  return PanelFactory::CreateEquipmentSalvagePanel(Fill().wornWeapon) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-item-spare", [] {
  return PanelFactory::CreateEquipmentSalvagePanel(Fill().spareSuit) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-item-locked", [] {
  Fill();
  const EquipmentModel* model = EquipmentModel::instance();
  return model && PanelFactory::CreateEquipmentSalvagePanel(model->GetBackpackInfoFromUniqueID(9107)) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-looks", [] {
  Fill();
  return PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Weapon) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-sets", [] {
  Fill();
  return PanelFactory::CreateEquipmentSetPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-crafting-overview", [] {
  Fill();
  return PanelFactory::CreateCraftingOverviewPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-set-crafting-info", [] {
  Fill();
  return PanelFactory::CreateEquipmentSetCraftingInfoPanel(EquipmentSet::Bane, nullptr) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-unique-info", [] {
  return PanelFactory::CreateEquipmentUniqueInfoPanel(EquipmentSet::Cyborg,
                                                      Piece(EquipmentSet::Cyborg)) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-crafting-selection", [] {
  Fill();
  return PanelFactory::CreateCraftingSelectionPanel(EquipmentSet::AirshipEngineer) != nullptr;
}, kSettle, {});
