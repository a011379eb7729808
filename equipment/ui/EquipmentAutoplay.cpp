#include "equipment/ui/EquipmentAutoplay.h"

#include "equipment/EquipmentController.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "ui/MenuBar.h"
#include "ui/PanelScript.h"

SKYREND_SCRIPTED_STRATEGY(EquipmentAutoplay);

std::vector<ScriptedStrategy::Turn> EquipmentAutoplay::Turns() {
  return {{1300, "equipment", [this] { return EquipmentTurn(); }}};
}

std::vector<ScriptedStrategy::Fields> EquipmentAutoplay::ResultFields() const {
  return {{400, "equipment", [this] { return EquipmentFields(); }}};
}

void EquipmentAutoplay::Start() {
  if (EquipmentController* equipment = EquipmentController::instance()) {
    collected_ = equipment->EquipmentCollectedDelegate.Connect(
        [this](int count) { equipmentCollected_ += count; });
  }
}

bool EquipmentAutoplay::TapChest() {
  EquipmentDropScript* chest = EquipmentDropScript::instance();
  if (chest == nullptr || chest->current != EquipmentDropAnimations::Idle ||
      EquipmentDropScript::serverLock) {
    return false;
  }
  return PressOnScreen(platform::Camera::main(), chest->transform()->position());
}

bool EquipmentAutoplay::EquipmentTurn() {
  constexpr int kLowRoom = 10;
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentController* controller = EquipmentController::instance();
  MenuBar* menu = MenuBar::instance();
  // The chest first: a tap on it in a screen turn leaves the monster's taps as they were.
  if (TapChest()) return true;
  if (!tab || !model || !controller || !menu || controller->isProcessingEquipmentChange)
    return false;
  const double now = Now();
  constexpr int kMaxTries = 8;
  constexpr double kRestSeconds = 60;
  const int progress = controller->equippedCount + controller->salvagedCount;
  if (progress != equipmentProgress_) {
    equipmentProgress_ = progress;
    equipmentTries_ = 0;
  }
  // Sell-all asks first: answer its question (closed when the presses do not reach it).
  if (PanelScript* ask = tab->sellAllConfirm.Get(); ask && !ask->markForDestroy) {
    platform::Button* yes = ask->yesButton.Get();
    if (yes == nullptr || ++equipmentTries_ > kMaxTries) {
      ask->DestroyPanel(true);
      equipmentTries_ = 0;
      equipmentRestUntil_ = now + kRestSeconds;
      return false;
    }
    PressOnScreen(HudCamera(), yes->transform()->position());
    return true;
  }
  if (now < equipmentRestUntil_) return false;
  bool higher = false;
  for (const auto& item : model->GetBackpackEquipment())
    higher = higher || EquipmentTabScript::IsHigher(*item);
  const bool sell = model->GetRemainingSpaceInBackpack() < kLowRoom &&
                    !EquipmentTabScript::SellableItems().empty();
  if (!higher && !sell) return false;
  if (++equipmentTries_ > kMaxTries) {
    equipmentTries_ = 0;
    equipmentRestUntil_ = now + kRestSeconds;
    return false;
  }
  if (!OpenTab(Tab::TabEquipment, menu->tab3TabButton.Get())) return true;
  // The tab lists one slot at a time: pick the slot of what to do first.
  auto showSlot = [&](EquipmentCategory category) {
    if (tab->selectedCategory == category) return false;
    platform::Button* slot = tab->slotButtons[static_cast<size_t>(category)].Get();
    if (slot != nullptr && BringIntoView(TabList(Tab::TabEquipment), slot->transform())) {
      PressOnScreen(HudCamera(), slot->transform()->position());
    }
    return true;
  };
  if (sell) {
    platform::Button* button = tab->sellAllButton.Get();
    if (button != nullptr && !button->gameObject()->activeInHierarchy()) {
      if (!model->GetBackpackEquipment().empty() &&
          showSlot(model->GetBackpackEquipment().front()->Category())) {
        return true;
      }
    }
    if (button != nullptr && BringIntoView(TabList(Tab::TabEquipment), button->transform())) {
      PressOnScreen(HudCamera(), button->transform()->position());
    }
    return true;
  }
  for (const auto& item : model->GetBackpackEquipment()) {
    if (EquipmentTabScript::IsHigher(*item) && item->Category() != tab->selectedCategory) {
      bool shownHigher = false;
      for (const EquipmentRow& row : tab->Rows()) shownHigher = shownHigher || row.higher;
      if (!shownHigher && showSlot(item->Category())) return true;
      break;
    }
  }
  for (const EquipmentRow& row : tab->Rows()) {
    platform::Button* equip = row.equipButton.Get();
    if (!row.higher || equip == nullptr) continue;
    if (BringIntoView(TabList(Tab::TabEquipment), equip->transform())) {
      PressOnScreen(HudCamera(), equip->transform()->position());
    }
    return true;
  }
  return false;
}

std::string EquipmentAutoplay::EquipmentFields() const {
  const EquipmentController* equipment = EquipmentController::instance();
  const EquipmentModel* model = EquipmentModel::instance();
  return "\"equipmentCollected\":" + std::to_string(equipmentCollected_) +
         ",\"equipmentEquipped\":" + std::to_string(equipment ? equipment->equippedCount : 0) +
         ",\"equipmentSalvaged\":" + std::to_string(equipment ? equipment->salvagedCount : 0) +
         ",\"setsCompleted\":" + std::to_string(model ? model->GetAllCompletedSets() : 0) + ",";
}
