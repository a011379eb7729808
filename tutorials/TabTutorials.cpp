/*
 * Introduces the player, hero and artifact tabs, each by leading the player to one button inside
 * it. The hero tutorial first waits for the player one and the artifact tutorial for the hero one;
 * after that each waits until enough gold or relics are held, and queues itself. Activate darkens
 * the screen and points at the tab, and the click handlers then point at the button in the row and
 * wait for the action that calls Complete. Connections in triggers_ belong to the time before
 * queuing, those in steps_ to the running tutorial, where each handler clears them before the next
 * step.
 */
#include "tutorials/TabTutorials.h"

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactListScript.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"

namespace {

// A finger at a row's button: left of it, turned to point right.
void PointAtRowButton(TutorialModel* model, platform::GameObject* target,
                      platform::GameObject* attachTo, TutorialID owner) {
  // The finger is placed by `target` but attached to `attachTo`, which lets callers point at a
  // button and tie the finger to its whole row. A button at x 4 gets its finger at x 3. Without a
  // target no finger is made and the tutorial goes on.
  if (!model || !target) return;
  const platform::Vector3 at = target->transform()->position();
  model->CreateTutorialFinger({at.x - 1, at.y, at.z - 1}, {0, 0, 90}, false, true, false, attachTo,
                              owner);
}

// The first hero in unlock order.
HelperInfo* FirstHero(HelperModel* helpers) {
  // The empty check guards the dereference of begin(). A null result makes ShouldTrigger false and
  // makes the hero tab's click handler abandon.
  if (!helpers || helpers->helperUnlockOrderToHelperID.empty()) return nullptr;
  return helpers->GetHelperInfo(helpers->helperUnlockOrderToHelperID.begin()->second);
}

void ToggleTab(Tab tab, bool enabled) {
  if (MenuBar* menu = MenuBar::instance()) menu->ToggleTab(tab, enabled);
}

// Waits for `prerequisite` unless it is done or cannot run here; true when it waits.
bool WaitFor(TutorialInfo& self, TutorialID prerequisite) {
  TutorialModel* model = TutorialModel::instance();
  // An absent prerequisite has to count as done, or the tutorials behind it would wait for an
  // ending that never comes. When this returns true the caller leaves Init without setting up its
  // own trigger.
  if (!model || model->IsTutorialDoneOrAbsent(prerequisite)) return false;
  self.InitOnTutorialComplete(prerequisite);
  return true;
}

// The calls are joined by &&, so they run in this order, and one that returned false would keep
// those after it from running.
const bool kRegistered =
    TutorialModel::RegisterTutorialClass(TutorialID::PlayerTab,
                                         [] { return std::make_unique<PlayerTabTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::HelperTab,
                                         [] { return std::make_unique<HelperTabTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::ArtifactTab,
                                         [] { return std::make_unique<ArtifactTabTutorial>(); });

// Queues the tutorial now if its trigger holds, else at the first gold change that makes it hold.
void QueueWhenGoldAllows(TutorialInfo& tutorial, std::vector<platform::Connection>& triggers) {
  // Gold already held brings no change event, so the condition is tested before listening. The
  // handler holds references to the tutorial and to its trigger list, so the connection must not
  // outlive them; the callers pass their own triggers_.
  if (tutorial.ShouldTrigger()) {
    tutorial.QueueTutorial();
    return;
  }
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  triggers.push_back(player->wallet().GoldChangedDelegate.Connect(
      [&tutorial, &triggers](const ZVDouble&) {
        if (!tutorial.ShouldTrigger()) return;
        // The clear below ends this handler's own capture: keep what it needs on the stack.
        TutorialInfo& queued = tutorial;
        // Dropping the trigger before queuing keeps further gold changes from queuing the tutorial
        // again.
        triggers.clear();
        queued.QueueTutorial();
      }));
}

}  // namespace

// ---- the player tab ----

bool PlayerTabTutorial::ShouldTrigger() {
  PlayerModel* player = PlayerModel::instance();
  // Gold equal to the cost is enough: at a cost of 5, holding 4 does not trigger and holding 5
  // does.
  return player && player->wallet().gold >= player->levels().GetUpgradeCost(1);
}

void PlayerTabTutorial::Init() {
  TutorialInfo::Init();
  (void)kRegistered;
  if (MenuBar* menu = MenuBar::instance()) {
    menu->ToggleMenuBar(false);
    menu->ToggleTab(Tab::TabPlayer, false);
  }
  QueueWhenGoldAllows(*this, triggers_);
}

bool PlayerTabTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialModel* model = TutorialModel::instance();
  MenuBar* menu = MenuBar::instance();
  platform::Button* tab = menu ? menu->GetTabButton(Tab::TabPlayer) : nullptr;
  if (!model || !tab) {
    // Init hid the menu bar and disabled this tab. Both are undone before abandoning, or the
    // player would be left without a menu and with no tutorial to bring it back.
    if (menu) {
      menu->ToggleMenuBar(true);
      menu->ToggleTab(Tab::TabPlayer, true);
    }
    Abandon("no player tab");
    return true;
  }
  model->ToggleDarkScreen(true);
  model->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  model->PointAtTab(Tab::TabPlayer, true);
  steps_.push_back(tab->onClick.Connect([this] { OnTabClicked(); }));
  return true;
}

void PlayerTabTutorial::OnTabClicked() {
  steps_.clear();
  TutorialModel* model = TutorialModel::instance();
  PlayerTabScript* tab = PlayerTabScript::instance();
  ZezadEvudizListItemScript* row = tab ? tab->playerListItem.Get() : nullptr;
  platform::Button* buy = row ? row->buyButton.Get() : nullptr;
  PlayerModel* player = PlayerModel::instance();
  // The player model is required too, because its level change is what ends this step.
  if (!model || !row || !buy || !player) {
    Abandon("no sword master row");
    return;
  }
  model->BringToFront(row->gameObject(), tutorialID());
  // With the row's own button off, a press on the row cannot lead away from buying. OnLevelChanged
  // has to switch it on again.
  if (platform::Button* own = row->listItemButton.Get()) own->interactable = false;
  // The finger goes by the button's sprite when there is one and by the button itself otherwise.
  platform::Sprite* face = row->buttonSprite.Get();
  PointAtRowButton(model, face ? face->gameObject() : buy->gameObject(), row->gameObject(),
                   tutorialID());
  // The step ends with a level change, not with the press, so a press that buys nothing leaves the
  // finger in place.
  steps_.push_back(player->levels().LevelChangedDelegate.Connect([this](int) { OnLevelChanged(); }));
}

void PlayerTabTutorial::OnLevelChanged() {
  // Cleared first, so a second level bought right after cannot complete the tutorial again.
  steps_.clear();
  PlayerTabScript* tab = PlayerTabScript::instance();
  if (ZezadEvudizListItemScript* row = tab ? tab->playerListItem.Get() : nullptr) {
    if (platform::Button* own = row->listItemButton.Get()) own->interactable = true;
  }
  // The rest of the presentation (the finger, the row's depth, the dark screen and the
  // dialogue) goes with the completion.
  Complete();
}

// ---- the hero tab ----

bool HelperTabTutorial::ShouldTrigger() {
  HelperModel* helpers = HelperModel::instance();
  PlayerModel* player = PlayerModel::instance();
  HelperInfo* first = FirstHero(helpers);
  // With no hero or no player there is no cost to compare, so the tutorial does not trigger.
  if (!first || !player) return false;
  return player->wallet().gold >= first->GetFullUpgradeCost(1, first->ascensionLevel);
}

void HelperTabTutorial::Init() {
  TutorialInfo::Init();
  // Disabled before the wait, so the tab stays shut while the player tab's tutorial is still to
  // come as well.
  ToggleTab(Tab::TabHelper, false);
  if (WaitFor(*this, TutorialID::PlayerTab)) return;
  QueueWhenGoldAllows(*this, triggers_);
}

bool HelperTabTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialModel* model = TutorialModel::instance();
  MenuBar* menu = MenuBar::instance();
  // The menu bar and the tab are opened before the checks, so an abandoned tutorial still leaves
  // the hero tab usable.
  if (menu) {
    menu->ToggleMenuBar(true);
    menu->ToggleTab(Tab::TabHelper, true);
  }
  platform::Button* tab = menu ? menu->GetTabButton(Tab::TabHelper) : nullptr;
  if (!model || !tab) {
    Abandon("no hero tab");
    return true;
  }
  model->ToggleDarkScreen(true);
  model->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  model->PointAtTab(Tab::TabHelper, true);
  steps_.push_back(tab->onClick.Connect([this] { OnTabClicked(); }));
  if (HelperModel* helpers = HelperModel::instance()) helpers->RefreshAllHelperUIInfo();
  return true;
}

void HelperTabTutorial::OnTabClicked() {
  steps_.clear();
  TutorialModel* model = TutorialModel::instance();
  HelperModel* helpers = HelperModel::instance();
  HelperTabScript* tab = HelperTabScript::instance();
  HelperInfo* first = FirstHero(helpers);
  HelperPanelListItem* row = tab && first ? tab->GetHelperListItem(first->ID, 0) : nullptr;
  if (MenuBar* menu = MenuBar::instance()) menu->ScrollToNormalizedPosition(0, 0.5f, true);
  if (!model || !row || !helpers) {
    // Without the row there is nothing to point at: the tab is open, which is what it taught.
    Abandon("no row for the first hero");
    return;
  }
  model->BringToFront(row->gameObject(), tutorialID());
  if (platform::Button* own = row->listItemButton.Get()) own->interactable = false;
  // A row without a buy button loses only the finger; the step still waits for an upgrade.
  if (platform::Button* buy = row->buyButton.Get()) {
    PointAtRowButton(model, buy->gameObject(), row->gameObject(), tutorialID());
  }
  // The hero passed in is ignored: an upgrade of another hero ends the step too.
  steps_.push_back(helpers->HelperUpgradeDelegate.Connect([this](HelperInfo*) { OnHelperUpgraded(); }));
}

void HelperTabTutorial::OnHelperUpgraded() {
  steps_.clear();
  HelperModel* helpers = HelperModel::instance();
  HelperTabScript* tab = HelperTabScript::instance();
  HelperInfo* first = FirstHero(helpers);
  // The row is looked up afresh instead of being kept from the click. If it is gone, only the
  // re-enabling is skipped and the tutorial still completes.
  if (HelperPanelListItem* row = tab && first ? tab->GetHelperListItem(first->ID, 0) : nullptr) {
    if (platform::Button* own = row->listItemButton.Get()) own->interactable = true;
  }
  Complete();
}

// ---- the artifact tab ----

bool ArtifactTabTutorial::ShouldTrigger() {
  PlayerModel* player = PlayerModel::instance();
  return player && player->wallet().relics() > ZVDouble::Zero;
}

void ArtifactTabTutorial::Init() {
  TutorialInfo::Init();
  ArtifactModel* artifacts = ArtifactModel::instance();
  // A player who owns an artifact has nothing left to learn here. This comes before the tab is
  // disabled, so such a player's tab is not touched.
  if (artifacts && artifacts->unlockedArtifactCount() > 0) {
    Complete();
    return;
  }
  ToggleTab(Tab::TabArtifact, false);
  if (WaitFor(*this, TutorialID::HelperTab)) return;
  // Unlike the other two, this tab opens before its own trigger holds: once the hero tutorial is
  // out of the way it can be visited with no relics.
  ToggleTab(Tab::TabArtifact, true);
  if (ShouldTrigger()) {
    QueueTutorial();
    return;
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    triggers_.push_back(player->wallet().RelicChangedDelegate.Connect(
        [this](const ZVDouble&) { OnRelicsChanged(); }));
  }
}

void ArtifactTabTutorial::OnRelicsChanged() {
  // A change that leaves the relics at zero keeps the trigger connected; the first one above zero
  // drops it, so only one delayed call is started.
  if (!ShouldTrigger()) return;
  triggers_.clear();
  if (TutorialModel* model = TutorialModel::instance()) {
    model->Invoke("ArtifactTabTutorialQueue", 0.2f, [this] { QueueWhenRewardsShown(); });
  }
}

void ArtifactTabTutorial::QueueWhenRewardsShown() {
  // The status may have changed during the 0.2 delay, so only a tutorial that is still incomplete
  // goes on to be queued.
  if (tutorialStatus != TutorialStatus::Incomplete) return;
  QueueAfterRewardAnimation(true);
}

bool ArtifactTabTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialModel* model = TutorialModel::instance();
  MenuBar* menu = MenuBar::instance();
  platform::Button* tab = menu ? menu->GetTabButton(Tab::TabArtifact) : nullptr;
  // `tab` can only be set when `menu` is, so this check also covers the uses of `menu` below.
  if (!model || !tab) {
    Abandon("no artifact tab");
    return true;
  }
  menu->CloseTab(true);
  menu->tabExpanded = false;
  model->ToggleDarkScreen(true);
  model->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  model->PointAtTab(Tab::TabArtifact, true);
  steps_.push_back(tab->onClick.Connect([this] { OnTabClicked(); }));
  return true;
}

void ArtifactTabTutorial::OnTabClicked() {
  steps_.clear();
  if (TutorialModel* model = TutorialModel::instance()) model->HideDialogue();
  if (MenuBar* menu = MenuBar::instance()) {
    // The finger's position is read once, so pointing waits for the end of the tab switch instead
    // of starting at the click.
    steps_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab tab) { OnTabSwitchEnded(tab); }));
  }
}

void ArtifactTabTutorial::OnTabSwitchEnded(Tab tab) {
  if (tab != Tab::TabArtifact) return;
  steps_.clear();
  TutorialModel* model = TutorialModel::instance();
  ArtifactListScript* list = ArtifactListScript::instance();
  platform::Button* discover = list ? list->buyButton.Get() : nullptr;
  if (!model || !discover) {
    // Without the discover button the step cannot be taken; the tab is open, which it taught.
    Abandon("no discover button in the artifact tab");
    return;
  }
  // The button's parent is lifted as the row and carries the finger; a button without a parent
  // stands in for it.
  platform::GameObject* row = discover->gameObject()->parent();
  model->BringToFront(row ? row : discover->gameObject(), tutorialID());
  PointAtRowButton(model, discover->gameObject(), row ? row : discover->gameObject(), tutorialID());
  // Here the press itself completes the tutorial, where the other two wait for a level or a hero
  // upgrade to be reported.
  steps_.push_back(discover->onClick.Connect([this] {
    steps_.clear();
    Complete();
  }));
}
