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
  const platform::Camera* camera = CameraDrawing(*chest->gameObject());
  const platform::Vector3 at = chest->transform()->position();
  return OnScreen(camera, at) && PressOnScreen(camera, at);
}

bool EquipmentAutoplay::EquipmentTurn() {
  constexpr int kLowRoom = 10;
  constexpr size_t kSparesToSell = 4;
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
  // Sell-all asks first: answer its question; when its yes does not take, its no.
  if (PanelScript* ask = tab->sellAllConfirm.Get(); ask && !ask->markForDestroy) {
    if (now < equipmentRestUntil_) return false;  // its no was pressed and did not take
    platform::Button* yes = ask->yesButton.Get();
    platform::Button* no = ask->noButton.Get();
    if (yes == nullptr || !yes->gameObject()->activeInHierarchy() || ++equipmentTries_ > kMaxTries) {
      if (no != nullptr && no->gameObject()->activeInHierarchy()) {
        PressButton(HudCamera(), no);
      } else if (yes != nullptr) {
        PressButton(HudCamera(), yes);  // the nothing-to-sell notice has only its button
      }
      equipmentTries_ = 0;
      equipmentRestUntil_ = now + kRestSeconds;
      return true;
    }
    PressButton(HudCamera(), yes);
    return true;
  }
  if (now < equipmentRestUntil_) return false;
  bool higher = false;
  for (const auto& item : model->GetBackpackEquipment())
    higher = higher || EquipmentTabScript::IsHigher(*item);
  // Sells the spares once a few wait, none of them better than what is worn, or when room runs
  // low.
  const size_t spares = EquipmentTabScript::SellableItems().size();
  const bool sell = spares > 0 && ((!higher && spares >= kSparesToSell) ||
                                   model->GetRemainingSpaceInBackpack() < kLowRoom);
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
