// The equipment's screens for the screen check and the gallery, filled as a player meets them a
// few hundred stages in: a worn legendary weapon and mythic hat, spare items of each rarity, one
// of them locked.
#include <algorithm>
#include <utility>

#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftingOverviewPanelScript.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentSortDropDownMenu.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "platform/net/Json.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

// The enhancements a drop of that rarity comes with from the server: one a rarity step above
// common, three at most. Without them the item screen lists no enhancement at all.
platform::Json Secondaries(int rarity) {
  static constexpr std::pair<const char*, double> kRolls[] = {
      {"GoldAll", 1.18}, {"CritDamage", 1.12}, {"AllHelperDamage", 1.09}};
  platform::Json out = platform::Json::object();
  for (int i = 0; i < std::min(3, rarity - 1); ++i) out[kRolls[i].first] = kRolls[i].second;
  return out;
}

EquipmentInfo* Give(const char* id, long long slot, int level) {
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return nullptr;
  if (EquipmentInfo* had = model->GetBackpackInfoFromUniqueID(slot)) return had;
  platform::Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", level}};
  const EquipmentModel::ItemPtr bare = model->ParseEquipmentInfo(dict, true);
  if (bare == nullptr) return nullptr;
  dict["bonuses"] = {{"secondaries", Secondaries(bare->Rarity())}};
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
  return ScreenCases::OpenTab(Tab::TabEquipment);
}, kSettle, ScreenCases::CloseTab);
SKYREND_SCREEN_CASE(equipment, "equipment-tab-hats", [] {
  Fill();
  if (!ScreenCases::OpenTab(Tab::TabEquipment)) return false;
  // The slot buttons take taps from the tab's next frame on, once its content shows: the case
  // selects the hat slot as its button's tap does.
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  if (tab == nullptr) return false;
  tab->SelectSlot(EquipmentCategory::Hat);
  return true;
}, kSettle, ScreenCases::CloseTab);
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
// An aura with moving parts of its own on the preview: the stage lights' beams.
SKYREND_SCREEN_CASE(equipment, "equipment-looks-aura", [] {
  Fill();
  EquipmentInfo* lights = Give("Aura_StageLights", 9108, 15);
  EquipmentController* controller = EquipmentController::instance();
  if (lights == nullptr || controller == nullptr) return false;
  if (!lights->Equipped()) controller->EquipEquipment(lights);
  return PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Aura) != nullptr;
}, kSettle, {});
// A worn slash look on the preview, caught as the swing the tab opens with draws its slash.
SKYREND_SCREEN_CASE(equipment, "equipment-looks-slash", [] {
  Fill();
  EquipmentInfo* fire = Give("Slash_Fire", 9109, 15);
  EquipmentController* controller = EquipmentController::instance();
  if (fire == nullptr || controller == nullptr) return false;
  if (!fire->Equipped()) controller->EquipEquipment(fire);
  return PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Slash) != nullptr;
}, 0.1, {});
SKYREND_SCREEN_CASE(equipment, "equipment-looks-help", [] {
  return PanelFactory::CreateEquipmentLookInfoPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(equipment, "equipment-sets", [] {
  Fill();
  return PanelFactory::CreateEquipmentSetPanel() != nullptr;
}, kSettle, {});
// The set screen with its sort menu open over the rows.
SKYREND_SCREEN_CASE(equipment, "equipment-sets-sort-menu", [] {
  Fill();
  EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
  EquipmentSortDropDownMenu* menu = screen ? screen->sortDropdown.Get() : nullptr;
  if (menu == nullptr) return false;
  menu->ExpandList();
  return true;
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
