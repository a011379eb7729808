/*
 * Guides the player through putting on a first item and, much later, to the morph button of a worn
 * one. The equipment tutorial moves through three sets of connections: triggers_ wait for the
 * start, steps_ follow the tab and the backpack, and pointing_ belongs to the button now pointed
 * at. Its pointer is rebuilt through DropPointer at each change, so one target at a time is lifted
 * and later put back. The transmorph tutorial waits for a stage, then leads through the tab to the
 * item's panel.
 */
#include "tutorials/EquipmentTutorials.h"

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialConnections.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"

namespace {

const bool kRegistered =
    TutorialModel::RegisterTutorialClass(TutorialID::EquipmentTab,
                                         [] { return std::make_unique<EquipmentTabTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::Transmorph,
                                         [] { return std::make_unique<TransmorphTutorial>(); });

// Does nothing while there is no menu bar.
void ToggleEquipmentTab(bool enabled) {
  if (MenuBar* menu = MenuBar::instance()) menu->ToggleTab(Tab::TabEquipment, enabled);
}

// The first item of the backpack nobody wears, if any.
EquipmentInfo* FirstUnworn() {
  // The item still belongs to the backpack, so callers look it up afresh after each change instead
  // of keeping the pointer.
  EquipmentModel* model = EquipmentModel::instance();
  if (!model) return nullptr;
  for (const auto& item : model->GetBackpackEquipment()) {
    if (item && !item->Equipped()) return item.get();
  }
  return nullptr;
}

// A finger left of a button, pointing right at it, attached to it.
TutorialFingerScript* PointRightAt(TutorialModel* model, platform::Button* button, TutorialID id) {
  const platform::Vector3 at = button->transform()->position();
  return model->CreateTutorialFinger({at.x - 1, at.y, at.z - 1}, {0, 0, 90}, false, true, false,
                                     button->gameObject(), id);
}

}  // namespace

// ---- the equipment tab ----

void EquipmentTabTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  EquipmentModel* equipment = EquipmentModel::instance();
  // A player who already owns equipment needs no introduction; Complete also switches the tab on.
  if (equipment && equipment->GetBackpackCount() > 0) {
    Complete();
    return;
  }
  TutorialModel* m = model();
  // The helper tutorial goes first. Until it is done the equipment tab stays off and this one
  // waits for its completion.
  if (m && !m->IsTutorialDoneOrAbsent(TutorialID::HelperTab)) {
    ToggleEquipmentTab(false);
    InitOnTutorialComplete(TutorialID::HelperTab);
    return;
  }
  ToggleEquipmentTab(true);
  if (!equipment) return;
  triggers_.push_back(
      equipment->UpdatedBackpack.Connect([this](EquipmentAction action, EquipmentInfo*) {
        // Other backpack changes leave the trigger in place; the first added item removes it, so
        // further items do not queue the tutorial again.
        if (action != EquipmentAction::Add) return;
        triggers_.clear();
        // The item shows in a reward animation: the tutorial comes once one has ended.
        QueueAfterRewardAnimation(false);
      }));
}

bool EquipmentTabTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialModel* m = model();
  MenuBar* menu = MenuBar::instance();
  if (!m || !menu || !menu->GetTabButton(Tab::TabEquipment)) {
    // Returns true although nothing is shown: the activation was accepted and has been dealt with
    // by abandoning.
    Abandon("no equipment tab");
    return true;
  }
  m->ToggleDarkScreen(true);
  m->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  // The menu is closed first so that the player's tap really opens the equipment tab and the
  // switch-end event below follows.
  menu->CloseTab(true);
  menu->tabExpanded = false;
  m->PointAtTab(Tab::TabEquipment, true);
  // Switches to other tabs are ignored and the wait goes on.
  steps_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab tab) {
    if (tab == Tab::TabEquipment) OnTabSwitchEnded();
  }));
  return true;
}

void EquipmentTabTutorial::OnTabSwitchEnded() {
  steps_.clear();
  if (!FirstUnworn()) {
    // The item was put on, or went, before the tab opened: nothing is left to show.
    Abandon("no unworn item in the equipment tab");
    return;
  }
  // The tab rebuilds its rows whenever the backpack changes while it is open; the pointer
  // follows to the new rows (the tab's own handler has run first, so they stand).
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    steps_.push_back(equipment->UpdatedBackpack.Connect([this](EquipmentAction, EquipmentInfo*) {
      // A change that arrives after the tutorial has ended must not bring the pointer back.
      if (tutorialStatus != TutorialStatus::Active) return;
      // Put on (by its button, whose own handler runs first) or gone: the step is done.
      if (!FirstUnworn()) {
        Finish();
        return;
      }
      PointAtItem();
    }));
  }
  PointAtItem();
}

// Undoes what PointAtSlot or PointAtRow set up: tap connections, finger, lifted object and blocked
// info button. Every part copes with being empty, so it may run twice in a row, as it does when
// Finish calls Complete.
void EquipmentTabTutorial::DropPointer() {
  pointing_.clear();
  if (TutorialFingerScript* f = finger_.Get()) f->Destroy();
  finger_ = nullptr;
  if (TutorialModel* m = model()) m->SendBack(lifted_.Get());
  lifted_ = nullptr;
  if (platform::Button* info = blockedInfo_.Get()) info->interactable = true;
  blockedInfo_ = nullptr;
}

void EquipmentTabTutorial::PointAtItem() {
  // Clears the old target first; its row may have been rebuilt since.
  DropPointer();
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  EquipmentInfo* item = FirstUnworn();
  if (!tab || !item) return;
  const int category = static_cast<int>(item->Category());
  // An item of another category needs its slot opened first: with slot 1 selected and an item of
  // category 3, the finger goes to slot 3, and the tap there leads back here to find the row. The
  // range check guards the index into the five slot buttons; a category outside it falls through
  // to the rows.
  if (category != static_cast<int>(tab->selectedCategory) && category >= 0 && category < 5 &&
      tab->slotButtons[static_cast<std::size_t>(category)].Get()) {
    if (TutorialModel* m = model()) m->HideDialogue();
    PointAtSlot(category);
    return;
  }
  for (const EquipmentRow& row : tab->Rows()) {
    if (row.uniqueID == item->UniqueID) {
      PointAtRow(row);
      return;
    }
  }
}

// Expects a category that PointAtItem has already checked, since the index is not checked again.
void EquipmentTabTutorial::PointAtSlot(int category) {
  TutorialModel* m = model();
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  platform::Button* slot = tab ? tab->slotButtons[static_cast<std::size_t>(category)].Get() : nullptr;
  if (!m || !slot) return;
  m->BringToFront(slot->gameObject(), tutorialID());
  lifted_ = slot->gameObject();
  finger_ = PointRightAt(m, slot, tutorialID());
  // The tab's own handler has shown the slot's rows by now.
  pointing_.push_back(slot->onClick.Connect([this] { PointAtItem(); }));
}

void EquipmentTabTutorial::PointAtRow(const EquipmentRow& row) {
  TutorialModel* m = model();
  platform::Button* equip = row.equipButton.Get();
  if (!m || !equip) return;
  // The whole row is lifted so the item can be seen with its button; a button without a parent is
  // lifted alone.
  platform::GameObject* rowObject = equip->gameObject()->parent();
  m->BringToFront(rowObject ? rowObject : equip->gameObject(), tutorialID());
  lifted_ = rowObject ? rowObject : equip->gameObject();
  // The lifted row would also offer its info button, so that is blocked and remembered for
  // DropPointer to free.
  blockedInfo_ = row.infoButton;
  if (platform::Button* i = blockedInfo_.Get()) i->interactable = false;
  finger_ = PointRightAt(m, equip, tutorialID());
  pointing_.push_back(equip->onClick.Connect([this] { Finish(); }));
}

void EquipmentTabTutorial::Finish() {
  // Both the equip tap and the backpack change lead here, so one that comes after the tutorial has
  // ended is turned away.
  if (tutorialStatus != TutorialStatus::Active) return;
  DropPointer();
  TryShowTutorialHelperBubble(LocalizationModel::GetLocalizedString("HELPER_BUBBLE_EQUIPMENT"));
  Complete();
}

bool EquipmentTabTutorial::Complete() {
  DropPointer();
  ToggleEquipmentTab(true);
  // Completed at start-up it never showed anything: another tutorial's screen is left alone.
  TutorialModel* m = tutorialStatus == TutorialStatus::Active ? model() : nullptr;
  if (m) {
    m->ToggleDarkScreen(false);
    m->HideDialogue();
  }
  // The base class comes last because the check above needs the status from before completion.
  return TutorialInfo::Complete();
}

// ---- the transmorph ----

void TransmorphTutorial::Init() {
  TutorialInfo::Init();
  // The stage must be above the requirement, not equal to it: with a requirement of 50, stage 51
  // is the first that counts.
  auto reached = [] {
    PlayerModel* player = PlayerModel::instance();
    return player && player->GetMaxStageReached() > ServerVarsModel::transmorphStageRequirement;
  };
  // A player already past the stage gets the tutorial at once, without waiting for a stage change.
  if (reached()) {
    Activate();
    return;
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    // `reached` is captured by copy, because the connection outlives this call.
    triggers_.push_back(stages->StageChangedDelegate.Connect([this, reached](StageType) {
      if (!reached()) return;
      triggers_.clear();
      Activate();
    }));
  }
}

bool TransmorphTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  MenuBar* menu = MenuBar::instance();
  if (menu && menu->activeTab == Tab::TabEquipment) {
    EquipmentStep();
    return true;
  }
  TutorialModel* m = model();
  platform::Button* tab = menu ? menu->tab3TabButton.Get() : nullptr;
  // With no button to point at, the tab step is skipped rather than holding the tutorial up.
  if (!m || !tab) {
    EquipmentStep();
    return true;
  }
  const platform::Vector3 at = tab->transform()->position();
  TutorialFingerScript* finger = m->CreateTutorialFinger({at.x, at.y + 0.5f, at.z - 1},
                                                         {0, 0, 340}, true, true, false, nullptr,
                                                         tutorialID());
  // A handle, since the finger may be gone before the tap comes.
  platform::Handle<TutorialFingerScript> fingerHandle(finger);
  steps_.push_back(tab->onClick.Connect([this, fingerHandle] {
    if (TutorialFingerScript* f = fingerHandle.Get()) f->Destroy();
    steps_.clear();
    EquipmentStep();
  }));
  return true;
}

void TransmorphTutorial::EquipmentStep() {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  const EquipmentRow* worn = nullptr;
  if (tab) {
    for (const EquipmentRow& row : tab->Rows()) {
      if (row.equipped) {
        worn = &row;
        break;
      }
    }
  }
  if (worn) {
    // The item's panel has to be opened before the search below can find it and its morph button.
    tab->OpenItem(worn->uniqueID);
    auto* panel = PanelModel::FindOpenPanel<EquipmentSalvagePanel>();
    platform::Button* morph = panel ? panel->morphButton.Get() : nullptr;
    TutorialModel* m = model();
    if (!morph || !m) return;  // stays Active; the next save stores it completed
    const platform::Vector3 at = morph->transform()->position();
    // Timed: an untimed finger goes with its tutorial, which is done with this pointing.
    TutorialFingerScript* finger = m->CreateTutorialFinger({at.x, at.y, at.z - 0.6f}, {0, 0, 180},
                                                           false, true, true, morph->gameObject(),
                                                           tutorialID());
    const platform::Vector3 scale = morph->transform()->localScale();
    // The finger is attached to the button and would take on its scale, so it gets the inverse: a
    // button at 0.5 gives a finger at 2, which shows at 1. A scale of zero or less counts as 1,
    // which avoids dividing by zero.
    const float sx = scale.x > 0 ? scale.x : 1.0f;
    const float sy = scale.y > 0 ? scale.y : 1.0f;
    finger->transform()->SetLocalScale({1 / sx, 1 / sy, 1});
    // A press on the button takes the hint away before its time.
    TutorialConnections::DropFingerOnClick(morph, finger);
  }
  // Also reached when there is no tab or no worn item; the tutorial then ends without a hint.
  Complete();
}
