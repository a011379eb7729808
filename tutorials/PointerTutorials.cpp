/*
 * Starts small tutorials that put a finger on a button and end by a click or, for the shop, by the
 * pointing itself. Each Init subscribes to the event that makes its feature relevant, and Activate
 * finds the button and creates the finger through the TutorialModel. DropFingerOnClick ties finger
 * and button together and carries the completing callback. The clan-master and pet-egg classes are
 * only registered here.
 */
#include "tutorials/PointerTutorials.h"

#include <memory>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillButton.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "tutorials/TutorialConnections.h"

namespace {

const bool kRegistered =
    TutorialModel::RegisterTutorialClass(TutorialID::Shop,
                                         [] { return std::make_unique<ShopTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::ActiveSkill,
                                         [] { return std::make_unique<ActiveSkillTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::InactiveGold,
                                         [] { return std::make_unique<InactiveGoldTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::ClanMaster,
                                         [] { return std::make_unique<ClanMasterTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(
        TutorialID::PetEggCollect, [] { return std::make_unique<PetEggCollectionTutorial>(); });

using TutorialConnections::DropFingerOnClick;

}  // namespace

// ---- the shop tab ----

bool ShopTutorial::ShouldTrigger() {
  // Without a stage controller the answer is false, so the tab's pointing waits.
  StageLogicController* stages = StageLogicController::instance();
  return stages && stages->currentStage >= ServerVarsModel::unlockStageShop;
}

void ShopTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  MenuBar* menu = MenuBar::instance();
  TutorialModel* m = model();
  // The shop tab stays hidden until the hero tab's tutorial is done or absent, and no stage
  // listener is connected on this path.
  if (m && !m->IsTutorialDoneOrAbsent(TutorialID::HelperTab)) {
    if (menu) menu->ToggleTab(Tab::TabPerk, false);
    InitOnTutorialComplete(TutorialID::HelperTab);
    return;
  }
  if (menu) menu->ToggleTab(Tab::TabPerk, true);
  // A player who already stands at the unlock stage gets no stage change to wait for, so the
  // condition is tested once before subscribing.
  if (ShouldTrigger()) {
    Activate();
    return;
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    triggers_.push_back(stages->StageChangedDelegate.Connect([this](StageType) {
      if (!ShouldTrigger()) return;
      // Dropped before activating, so further stage changes don't start it again.
      triggers_.clear();
      Activate();
    }));
  }
}

bool ShopTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  if (MenuBar* menu = MenuBar::instance()) {
    // The bar and the tab are made visible before the finger is asked for, since it needs a tab to
    // point at.
    menu->ToggleMenuBar(true);
    menu->ToggleTab(Tab::TabPerk, true);
  }
  // A timed finger that goes when the tab opens; the tutorial is done with the pointing.
  if (TutorialModel* m = model()) m->PointAtTab(Tab::TabPerk, false);
  TryShowTutorialHelperBubble(LocalizationModel::GetLocalizedString("HELPER_SHOP_TUTORIAL_BUBBLE"));
  Complete();
  return true;
}

// ---- the first active skill ----

void ActiveSkillTutorial::Init() {
  TutorialInfo::Init();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (!skills) return;
  triggers_.push_back(skills->skillLevelChangedDelegate.Connect([this](ActiveSkillID skill,
                                                                       int level) {
    ActiveSkillModel* model = ActiveSkillModel::instance();
    PlayerModel* player = PlayerModel::instance();
    if (level != 1 || !model || !player) return;
    // A skill that costs more than the full cap can't be cast yet: a cost of 40 with a cap of 35
    // returns here. The subscription stays, so another skill that reaches level 1 can still start
    // the tutorial.
    if (static_cast<double>(model->GetSkillInfo(skill).manaCost()) >
        static_cast<double>(player->mana().currentManaCap)) {
      return;
    }
    triggers_.clear();
    Activate(skill);
  }));
}

bool ActiveSkillTutorial::Activate(ActiveSkillID skill) {
  if (!TutorialInfo::Activate()) return false;
  // The open tab is closed before the HUD button is looked up and its position read, as the cast
  // button belongs to the HUD and not to the menu.
  if (MenuBar* menu = MenuBar::instance()) menu->SwitchTab(Tab::Closed, true);
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  ActiveSkillButton* cast = buttons ? buttons->GetButtonInHUD(skill) : nullptr;
  platform::Button* button = cast ? cast->button.Get() : nullptr;
  TutorialModel* m = model();
  if (!button || !m) {
    // Nothing to point at: stays Active, and the next save stores it completed.
    return false;
  }
  const platform::Vector3 at = button->transform()->position();
  // The finger stands half a unit above the button and two units lower in z: a button at (1, 2, 5)
  // puts it at (1, 2.5, 3).
  TutorialFingerScript* finger = m->CreateTutorialFinger(
      {at.x, at.y + 0.5f, at.z - 2}, {0, 0, 0}, true, true, true, button->gameObject(), tutorialID());
  // Completion waits for the click on this button; showing the finger doesn't complete anything.
  DropFingerOnClick(button, finger, [this] { Complete(); });
  return true;
}

// ---- the offline-gold button ----

void InactiveGoldTutorial::Init() {
  TutorialInfo::Init();
  if (HUD* hud = HUD::instance()) {
    triggers_.push_back(hud->InactiveGoldButtonMovedDelegate.Connect([this](bool movedIn) {
      // The event also reports the button moving out, which must not start the tutorial.
      if (movedIn) Activate();
    }));
  }
}

bool InactiveGoldTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  HUD* hud = HUD::instance();
  platform::GameObject* target = hud ? hud->inactiveGoldButton.Get() : nullptr;
  platform::Button* button = target ? target->GetComponent<platform::Button>() : nullptr;
  TutorialModel* m = model();
  if (!button || !m) return false;
  const platform::Vector3 at = target->transform()->position();
  TutorialFingerScript* finger =
      m->CreateTutorialFinger({at.x, at.y, at.z - 1}, {0, 0, 225}, true, true, true, nullptr,
                              tutorialID());
  // The click opens the offline-gold panel and then completes the tutorial. A missing PanelModel
  // skips the panel but not the completion.
  DropFingerOnClick(button, finger, [this] {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateInactiveGoldPanel();
    Complete();
  });
  return true;
}
