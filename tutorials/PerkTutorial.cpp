/*
 * Keeps a perk's row hidden until its lesson starts, then leads the player to the row. Init
 * completes at once, waits for a required tutorial, queues, or leaves the trigger to the derived
 * class. Activate shows the row and points at the player tab; the end of that tab switch leads to
 * PointAtPerk, and with a forced click the button press leads to OnPerkButtonClicked, which uses
 * the perk and completes. The row is looked up afresh at each step, and its depth is kept in
 * between so it can be put back.
 */
#include "tutorials/PerkTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "player/screens/PlayerTabScript.h"
#include "presentation/audio/AudioController.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"

// Null when the player tab does not exist or has no row for this perk; callers must expect it.
PerkListItemScript* PerkTutorial::PerkRow() const {
  PlayerTabScript* tab = PlayerTabScript::instance();
  platform::Component* row = tab ? tab->GetPerkListItem(perkID()) : nullptr;
  return row ? row->gameObject()->GetComponent<PerkListItemScript>() : nullptr;
}

bool PerkTutorial::IsFeaturePresent() const { return PerkRow() != nullptr; }

bool PerkTutorial::ShouldCompleteOnInit() {
  ActivePerkModel* perks = ActivePerkModel::instance();
  return perks && perks->GetPerkStatus(perkID()) == PerkStatus::Enabled;
}

void PerkTutorial::TogglePerkObjects(bool shown) const {
  if (PerkListItemScript* row = PerkRow()) row->gameObject()->SetActive(shown);
}

void PerkTutorial::Init() {
  TutorialInfo::Init();
  if (ShouldCompleteOnInit()) {
    Complete();
    return;
  }
  // Hidden after the completion check, so a perk that is already enabled keeps its row.
  TogglePerkObjects(false);
  const TutorialID required = requiredTutorial();
  TutorialModel* m = model();
  if (required != TutorialID::None && m && !m->IsTutorialDoneOrAbsent(required)) {
    InitOnTutorialComplete(required);
    return;
  }
  if (ShouldTrigger()) {
    QueueTutorial();
  } else {
    RegisterTriggerListeners();
  }
}

bool PerkTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  // Shown before the checks below, so an abandoned lesson still leaves the perk's row visible.
  TogglePerkObjects(true);
  TutorialModel* m = model();
  MenuBar* menu = MenuBar::instance();
  if (!m || !menu) {
    Abandon("no menu bar");
    return true;
  }
  m->ToggleDarkScreen(true);
  m->ShowDialogue(GetDialogueString(), TutorialDialogPortrait::PLAYER, false);
  // The menu is closed whatever was open, so the walk starts from the player's own press on the
  // tab.
  menu->CloseTab(true);
  menu->tabExpanded = false;
  m->PointAtTab(Tab::TabPlayer, true);
  steps_.push_back(menu->tabSwitchEndDelegate.Connect(
      [this](Tab tab) { OnTabSwitchEnded(static_cast<int>(tab)); }));
  return true;
}

void PerkTutorial::OnTabSwitchEnded(int tab) {
  // A switch to another tab is ignored and the subscription kept, so the player may wander before
  // reaching the player tab.
  if (static_cast<Tab>(tab) != Tab::TabPlayer) return;
  steps_.clear();
  PointAtPerk();
}

void PerkTutorial::PointAtPerk() {
  PerkListItemScript* row = PerkRow();
  TutorialModel* m = model();
  if (!row || !m) {
    Abandon("no row for the perk");
    return;
  }
  // Scrolled before the position is read, since the finger is placed from it: a row at x 1.0 gets
  // its finger at 3.2.
  if (MenuBar* menu = MenuBar::instance()) {
    menu->ScrollToNormalizedPosition(row->GetNormalizedPositionInScrollList(), 0.5f, false);
  }
  const platform::Vector3 at = row->transform()->position();
  m->CreateTutorialFinger({at.x + 2.2f, at.y, at.z - 0.5f}, {0, 0, 110}, false, true, !forceClick,
                          row->gameObject(), tutorialID());
  // Without a forced click the lesson is over once the finger stands: the row is neither lifted
  // nor blocked, so there is nothing to undo.
  if (!forceClick) {
    m->ToggleDarkScreen(false);
    m->HideDialogue();
    Complete();
    return;
  }
  platform::Vector3 front = at;
  // Remembered for the way back: a row at depth 5 moves to the foreground depth and returns to 5
  // after the press.
  rowZ_ = at.z;
  front.z = m->foregroundZ();
  row->transform()->SetPosition(front);
  row->BlockClicks(true);
  row->SetCostText(" ");
  row->SetButtonText("USE");
  if (platform::Button* button = row->GetButton()) {
    steps_.push_back(button->onClick.Connect([this] { OnPerkButtonClicked(); }));
  } else {
    Abandon("no perk button");
  }
}

void PerkTutorial::OnPerkButtonClicked() {
  steps_.clear();
  TutorialModel* m = model();
  if (PerkListItemScript* row = PerkRow()) {
    // Starts from the row's current position and restores the depth alone, so a change in x or y
    // since the lift is kept.
    platform::Vector3 back = row->transform()->position();
    back.z = rowZ_;
    row->transform()->SetPosition(back);
    row->BlockClicks(false);
    row->Refresh();
  }
  if (m) {
    m->ToggleDarkScreen(false);
    m->HideDialogue();
  }
  if (AudioController* audio = AudioController::instance()) {
    audio->PlaySound(SoundEnum::TapButton1, AudioGroupEnum::SoundEffects, 1.0f);
  }
  if (PerkModel* perks = PerkModel::instance()) {
    // The perk is used here through the model, after the row is restored. A new perk with a forced
    // click needs its own case, as the default completes the lesson without using anything.
    switch (perkID()) {
      case PerkID::PowerOfSwipe: perks->UsePowerOfSwipe(); break;
      case PerkID::DoubleDamage: perks->UseDoubleDamage(); break;
      case PerkID::MakeItRain: perks->UseMakeItRain(); break;
      case PerkID::ManaPotion: perks->UseManaPotion(); break;
      case PerkID::Doom: perks->UseDoom(false); break;
      default: break;
    }
  }
  Complete();
}
