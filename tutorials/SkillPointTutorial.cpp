/*
 * Walks the player from the first skill point to an upgrade in the skill tree. Init queues the
 * walk at once when a point is already held, and otherwise waits for the balance to reach 1.
 * Activate points at the player tab, OnPlayerTab waits for a press on the skill tree button, and
 * OnSkillTreeOpened creates the tree and listens inside it. Connections in triggers_ serve the
 * wait before queuing, those in steps_ the walk itself, and steps_ is cleared before the next
 * stage connects its own. A missing player tab, skill tree button or tree panel ends the walk
 * through Abandon.
 */
#include "tutorials/SkillPointTutorial.h"

#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/HoldableButton.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"

namespace {

const bool kRegistered = TutorialModel::RegisterTutorialClass(
    TutorialID::SkillPoint, [] { return std::make_unique<SkillPointTutorial>(); });

// A finger at `offset` from `target`, attached to it.
TutorialFingerScript* FingerOn(TutorialModel* model, platform::GameObject* target,
                               platform::Vector3 offset, float angle, bool mirrored, bool timed) {
  // The position is read once, when the finger is made: a target at (2, 5, 0) with offset (0,
  // -0.3, -1) puts the finger at (2, 4.7, -1).
  const platform::Vector3 at = target->transform()->position();
  return model->CreateTutorialFinger({at.x + offset.x, at.y + offset.y, at.z + offset.z},
                                     {0, 0, angle}, mirrored, true, timed, target,
                                     TutorialID::SkillPoint);
}

}  // namespace

void SkillPointTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  // Points held before this run bring no change event, so the balance is checked first. The return
  // leaves the trigger unconnected, which keeps a later gain from queuing the tutorial twice.
  if (player->currencies().skillPoints() > 0) {
    QueueTutorial();
    return;
  }
  triggers_.push_back(
      player->currencies().SkillPointChangedDelegate.Connect([this](int balance, int, bool) {
        // A change that leaves the balance at 0 keeps the wait going; the first one that reaches 1
        // drops the trigger.
        if (balance < 1) return;
        triggers_.clear();
        // The point shows in a reward animation: the tutorial comes when one ends.
        QueueAfterRewardAnimation(false);
      }));
}

bool SkillPointTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialModel* m = model();
  MenuBar* menu = MenuBar::instance();
  if (!m || !menu || !menu->GetTabButton(Tab::TabPlayer)) {
    Abandon("no player tab");
    return true;
  }
  m->ToggleDarkScreen(true);
  m->ToggleMask(true);
  m->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  // With any open tab closed first, the press the finger asks for has a tab to open, even if the
  // player tab was already showing.
  menu->CloseTab(true);
  menu->tabExpanded = false;
  menu->ToggleMenuBar(true);
  menu->ToggleTab(Tab::TabPlayer, true);
  m->PointAtTab(Tab::TabPlayer, true);
  steps_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab tab) {
    // A switch to another tab leaves the connection in place, so a detour does not end the wait.
    if (tab != Tab::TabPlayer) return;
    steps_.clear();
    OnPlayerTab();
  }));
  return true;
}

void SkillPointTutorial::OnPlayerTab() {
  TutorialModel* m = model();
  PlayerTabScript* tab = PlayerTabScript::instance();
  platform::Button* button = tab ? tab->skillTreeButton.Get() : nullptr;
  if (!m || !button) {
    // Left active, it would hold the queue until a reload.
    Abandon("no skill tree button in the player tab");
    return;
  }
  m->BringToFront(button->gameObject(), tutorialID());
  // The finger and the button are kept as handles and looked up again at the press, since either
  // may be gone by then.
  platform::Handle<TutorialFingerScript> finger(
      FingerOn(m, button->gameObject(), {0, -0.3f, -1}, 180, false, false));
  platform::Handle<platform::GameObject> lifted(button->gameObject());
  // The tab's own action does nothing while this runs: the tutorial opens the tree itself.
  steps_.push_back(button->onClick.Connect([this, finger, lifted] {
    steps_.clear();
    if (TutorialFingerScript* f = finger.Get()) f->Destroy();
    if (TutorialModel* tm = model()) {
      tm->SendBack(lifted.Get());
      tm->ToggleMask(false);
      tm->HideDialogue();
    }
    OnSkillTreeOpened();
  }));
}

void SkillPointTutorial::OnSkillTreeOpened() {
  TutorialModel* m = model();
  if (m) m->ToggleDarkScreen(false);
  SkillTreePanelScript* panel = PanelFactory::CreateSkillTreePanel(TalentID::None);
  if (!m || !panel) {
    Abandon("no skill tree panel");
    return;
  }
  platform::Handle<SkillTreePanelScript> tree(panel);
  SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
  HoldableButton* holdable = box ? box->upgradeButton.Get() : nullptr;
  platform::Button* upgrade =
      holdable ? holdable->gameObject()->GetComponent<platform::Button>() : nullptr;
  // Without an upgrade button only this finger is left out; the listeners below can still end the
  // walk.
  if (upgrade) {
    platform::Handle<TutorialFingerScript> finger(
        FingerOn(m, upgrade->gameObject(), {-1, 0, -1}, 90, false, false));
    // The connection must stay in steps_ next to the others of this stage, so a shared flag, not a
    // clear, limits the handler to its first run. Further upgrade presses add no more fingers.
    auto once = std::make_shared<bool>(false);
    steps_.push_back(upgrade->onClick.Connect([finger, tree, once] {
      if (std::exchange(*once, true)) return;
      if (TutorialFingerScript* f = finger.Get()) f->Destroy();
      SkillTreePanelScript* p = tree.Get();
      platform::Button* apply = p ? p->applyButton.Get() : nullptr;
      if (TutorialModel* tm = model(); tm && apply) {
        FingerOn(tm, apply->gameObject(), {-1, 0.5f, -0.5f}, 60, false, true);
      }
    }));
  }
  if (SkillTreeModel* talents = SkillTreeModel::instance()) {
    auto once = std::make_shared<bool>(false);
    // The first talent change moves the walk to its last part: a finger on the talent's icon, and
    // an end at the next press of the description button. The flag keeps later changes from
    // connecting Complete again.
    steps_.push_back(talents->SkillTreeSkillChangedDelegate.Connect([this, tree, once](TalentID) {
      if (std::exchange(*once, true)) return;
      SkillTreePanelScript* p = tree.Get();
      SkillTreeDescriptionBoxScript* b = p ? p->descriptionBox.Get() : nullptr;
      TutorialModel* tm = model();
      if (!b || !tm) return;
      if (platform::Sprite* icon = b->currentIcon.Get()) {
        FingerOn(tm, icon->gameObject(), {1, 0, -1}, 270, true, true);
      }
      if (platform::Button* look = b->descriptionButton.Get()) {
        steps_.push_back(look->onClick.Connect([this] { Complete(); }));
      }
    }));
  }
  // However the tree goes (its close buttons, or cleared by another screen), the walk ends.
  steps_.push_back(panel->closeButtonDelegate.Connect([this](PanelScript*) { Complete(); }));
  if (PanelModel* panels = PanelModel::instance()) {
    steps_.push_back(panels->PanelRemovedDelegate.Connect([this, tree](PanelScript* gone) {
      // The handle reads null once the tree is destroyed, so its removal counts whether it is
      // reported before or after that. While the tree lives, other panels' removals are ignored.
      if (gone == static_cast<PanelScript*>(tree.Get()) || !tree.Get()) Complete();
    }));
  }
}
