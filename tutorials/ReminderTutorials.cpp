/*
 * Brings back things the player may have overlooked: the first prestige, the third hero, and what
 * to do after a boss lost to the timer. The prestige reminder is the longest path: a panel, then a
 * finger on the prestige row, with the battle held until the player declines, prestiges or leaves
 * the prestige panel. Its triggers_ wait for the start, while steps_ follow one attempt. The hero
 * reminder gathers three conditions from separate events, and the boss tutorial is queued from the
 * spawn and leave events of a fight.
 */
#include "tutorials/ReminderTutorials.h"

#include "battle/input/TouchController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVDouble.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeListItem.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialScreenHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "tutorials/TutorialConnections.h"

namespace {

constexpr const char* kLog = "tutorials";

// Runs during static initialisation; a registration that returns false keeps the ones after it
// from being made.
const bool kRegistered =
    TutorialModel::RegisterTutorialClass(
        TutorialID::RemindPrestigeTutorial,
        [] { return std::make_unique<RemindPrestigeTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(
        TutorialID::SecondPrestige, [] { return std::make_unique<SecondPrestigeTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(
        TutorialID::RemindHelperUpgrade,
        [] { return std::make_unique<RemindHelperUpgradeTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::BossBattle,
                                         [] { return std::make_unique<BossBattleTutorial>(); });

bool HasPrestigedBefore() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return prestige && prestige->HasPrestigedBefore();
}

bool CanPrestige() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return prestige && prestige->CanPrestige();
}

// Looked up afresh at each use and not cached, so callers have to allow for null.
PrestigeListItem* PrestigeRow() {
  return platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
}

bool IsHired(HelperID id) {
  HelperModel* helpers = HelperModel::instance();
  HelperInfo* info = helpers ? helpers->GetHelperInfo(id) : nullptr;
  return info && info->isUnlocked();
}

// Twice the hiring cost of the third tutorial hero; none without that hero.
bool GoldCoversThirdHero(const ZVDouble& gold) {
  HelperModel* helpers = HelperModel::instance();
  HelperInfo* third = helpers ? helpers->GetHelperInfo(HelperID::H21) : nullptr;
  // With a hiring cost of 500, 999 gold is too little and 1000 is enough.
  return third && gold >= third->GetPurchaseCost(0) * ZVDouble(2);
}

ZVDouble Gold() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().gold : ZVDouble::Zero;
}

int MaxStage() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->GetMaxStageReached() : 0;
}

}  // namespace

// ---- the first-prestige reminder ----

void RemindPrestigeTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  UpdateCompleteness();
}

// Three outcomes: an earlier prestige completes the reminder, a prestige that isn't available yet
// waits for stage changes, and an available one starts the reminder at once.
void RemindPrestigeTutorial::UpdateCompleteness() {
  if (HasPrestigedBefore()) {
    Complete();
    return;
  }
  if (!CanPrestige()) {
    if (StageLogicController* stages = StageLogicController::instance()) {
      triggers_.push_back(
          stages->StageChangedDelegate.Connect([this](StageType) { StageChangedHandler(); }));
    }
    return;
  }
  Activate();
}

void RemindPrestigeTutorial::StageChangedHandler() {
  // The subscription is kept on this return, so each stage change repeats the test until a
  // prestige becomes possible.
  if (HasPrestigedBefore() || !CanPrestige()) return;
  triggers_.clear();
  Activate();
}

bool RemindPrestigeTutorial::Activate() {
  // The reminder comes back after a decline without another start, so only a completed one
  // stays away.
  if (tutorialStatus == TutorialStatus::Completed) return false;
  // The base start runs only from Incomplete. When the status is already Active it is skipped, but
  // the panel is still created again.
  if (tutorialStatus == TutorialStatus::Incomplete) TutorialInfo::Activate();
  CreatePrestigeTutorialPanel();
  return true;
}

void RemindPrestigeTutorial::HoldBattle(bool hold) {
  // Repeated calls with the same value do nothing, so the exits can all release freely. A release
  // without an earlier hold doesn't touch input or damage that something else has switched off.
  if (holdingBattle_ == hold) return;
  holdingBattle_ = hold;
  if (TouchController* touches = TouchController::instance()) touches->SetEnabled(!hold);
  if (MonsterModel* monsters = MonsterModel::instance()) monsters->canBeDamaged = !hold;
}

// The battle is held before the panel opens, so each way out of it has to release the hold: the
// decline, a missing row, the outcome check, the completion or the clean-up.
void RemindPrestigeTutorial::CreatePrestigeTutorialPanel() {
  if (MenuBar* menu = MenuBar::instance()) {
    menu->ToggleMenuBar(true);
    menu->ToggleTab(Tab::TabPlayer, true);
  }
  HoldBattle(true);
  // Reset before opening, because the close callback uses it to tell a decline from a yes. A value
  // left from an earlier attempt would hide a decline.
  yesPressed_ = false;
  const bool opened = TutorialScreenHooks::Get().createPrestigeTutorialPanel(
      [this] {
        yesPressed_ = true;
        BeginPrestigeTutorial();
      },
      [this] {
        // The panel goes before its yes runs: the decline is decided a frame later.
        if (TutorialModel* m = model()) {
          m->Invoke("RemindPrestigePanelClosed", 0, [this] {
            // The status is tested too, so a reminder that was completed or abandoned in the
            // meantime isn't put back to waiting.
            if (!yesPressed_ && tutorialStatus == TutorialStatus::Active) {
              platform::LogInfo(kLog, "The prestige reminder was declined; it waits again.");
              WaitAgain();
            }
          });
        }
      });
  if (!opened) {
    // Without its panel the reminder goes straight to the prestige button.
    yesPressed_ = true;
    BeginPrestigeTutorial();
  }
}

// Undoes an attempt completely: finger, hold and step listeners go, and the status returns to
// Incomplete, from which Activate makes a full start.
void RemindPrestigeTutorial::WaitAgain() {
  HideFinger();
  HoldBattle(false);
  steps_.clear();
  tutorialStatus = TutorialStatus::Incomplete;
  if (StageLogicController* stages = StageLogicController::instance()) {
    // Cleared first, so repeated declines don't pile up stage listeners.
    triggers_.clear();
    triggers_.push_back(
        stages->StageChangedDelegate.Connect([this](StageType) { StageChangedHandler(); }));
  }
}

void RemindPrestigeTutorial::BeginPrestigeTutorial() {
  PrestigeListItem* row = PrestigeRow();
  if (row == nullptr || row->buyButton.Get() == nullptr) {
    // Released before giving up; otherwise touches and monster damage would stay off with no
    // reminder left to restore them.
    HoldBattle(false);
    Abandon("no prestige row in the player tab");
    return;
  }
  MenuBar* menu = MenuBar::instance();
  OpenPlayerTab();
  // Starting again replaces the listeners of the previous attempt, so one press isn't handled
  // twice.
  steps_.clear();
  prestigeStarted_ = false;
  // The row may move while the tab switches, so the finger is placed again when the switch ends.
  // The direct ShowFinger call at the end of this method covers the time before that.
  if (menu) steps_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab) { ShowFinger(); }));
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    steps_.push_back(prestige->prestigeDelegate.Connect([this] { Complete(); }));
    steps_.push_back(prestige->prePrestigeDelegate.Connect([this](int) {
      prestigeStarted_ = true;
      HideFinger();
    }));
  }
  // The press takes the finger and its dark screen away, clearing the view for the prestige panel.
  steps_.push_back(row->buyButton.Get()->onClick.Connect([this] { HideFinger(); }));
  if (PanelModel* panels = PanelModel::instance()) {
    steps_.push_back(panels->PanelRemovedDelegate.Connect([this](PanelScript* panel) {
      // PanelRemovedDelegate reports other panels as well; the cast narrows it to the prestige
      // panel.
      if (dynamic_cast<PrestigePanelScript*>(panel) != nullptr) PrestigePanelRemoved();
    }));
    // However it opened (the row pressed before the tab's switch ended, or again before the
    // outcome of the last one was looked at), the prestige panel goes over the finger.
    steps_.push_back(panels->PanelOpenedDelegate.Connect([this](PanelScript* panel) {
      if (dynamic_cast<PrestigePanelScript*>(panel) != nullptr) HideFinger();
    }));
  }
  ShowFinger();
}

// The player tab, open at the end of its list, where the prestige row stands.
void RemindPrestigeTutorial::OpenPlayerTab() {
  if (MenuBar* menu = MenuBar::instance()) {
    // Closed and unexpanded first, so the player tab is opened anew even when it was already the
    // active one.
    menu->CloseTab(false);
    menu->tabExpanded = false;
    menu->SwitchTab(Tab::TabPlayer, false);
  }
  if (TutorialModel* m = model()) {
    // Scrolling waits 0.15 after the switch is asked for. The callback captures nothing and
    // fetches the menu again, so it doesn't depend on this tutorial or on the earlier pointer.
    m->Invoke("RemindPrestigeScroll", 0.15f, [] {
      if (MenuBar* bar = MenuBar::instance()) bar->ScrollToNormalizedPosition(1, 0.5f, false);
    });
  }
}

void RemindPrestigeTutorial::PrestigePanelRemoved() {
  // Closed without a prestige, or the prestige asked for was refused: the finger comes back and
  // the battle goes on meanwhile, so a refused prestige never leaves the game standing still.
  if (TutorialModel* m = model()) m->Invoke("RemindPrestigeOutcome", 0.5f, [this] {
    CheckPrestigeOutcome();
  });
}

void RemindPrestigeTutorial::CheckPrestigeOutcome() {
  // Ends the polling once a prestige has completed the tutorial or it is no longer running.
  if (tutorialStatus != TutorialStatus::Active) return;
  if (PrestigeModel::isPrestiging) {
    // Still on its way: look again shortly.
    if (TutorialModel* m = model()) m->Invoke("RemindPrestigeOutcome", 0.5f, [this] {
      CheckPrestigeOutcome();
    });
    return;
  }
  prestigeStarted_ = false;
  // The finger returns without the hold: ShowFinger doesn't stop the battle again, so the player
  // can fight on while it points at the row.
  HoldBattle(false);
  // The tab may have closed meanwhile: the finger over its hidden row, with the dark screen in
  // front of everything else, left nothing to press.
  const MenuBar* menu = MenuBar::instance();
  if (menu != nullptr && menu->activeTab != Tab::TabPlayer) OpenPlayerTab();
  ShowFinger();
}

// May be called at any time. It does nothing unless the tutorial is Active, no prestige panel is
// open and the row, its button and the model exist.
void RemindPrestigeTutorial::ShowFinger() {
  if (tutorialStatus != TutorialStatus::Active) return;
  // Its dark screen would stand in front of an open prestige panel, out of every press's reach;
  // the panel's removal shows the finger again.
  if (PanelModel::FindOpenPanel<PrestigePanelScript>() != nullptr) return;
  PrestigeListItem* row = PrestigeRow();
  TutorialModel* m = model();
  platform::Button* button = row ? row->buyButton.Get() : nullptr;
  if (!row || !m || !button) return;
  const platform::Vector3 at = button->transform()->position();
  // A button at (4, 1, 0) puts the finger at (3, 1.5, -1.5).
  const platform::Vector3 fingerAt{at.x - 1, at.y + 0.5f, at.z - 1.5f};
  // A living finger is only moved, so repeated calls don't stack fingers. One already marked for
  // destruction doesn't count, and a new one is made in its place.
  if (TutorialFingerScript* finger = fingerHandle_.Get(); finger && !finger->IsDestroyPending()) {
    m->BringToFront(row->gameObject(), tutorialID());
    finger->transform()->SetPosition(fingerAt);
    return;
  }
  m->ToggleDarkScreen(true);
  m->ToggleMask(true);
  prestigeButtonZ_ = row->transform()->position().z;
  m->BringToFront(row->gameObject(), tutorialID());
  finger_ = m->CreateTutorialFinger(fingerAt, {0, 0, 60}, false, true, false,
                                    button->gameObject(), tutorialID());
  fingerHandle_ = finger_;
}

// The counterpart of ShowFinger, and harmless when no finger is up. The handle is cleared so that
// the next ShowFinger builds a new finger, and the row is sent back from the front.
void RemindPrestigeTutorial::HideFinger() {
  TutorialModel* m = model();
  if (!m) return;
  m->ToggleDarkScreen(false);
  m->ToggleMask(false);
  if (TutorialFingerScript* finger = fingerHandle_.Get()) finger->Destroy();
  fingerHandle_ = nullptr;
  finger_ = nullptr;
  if (PrestigeListItem* row = PrestigeRow()) m->SendBack(row->gameObject());
}

bool RemindPrestigeTutorial::Complete() {
  // Incomplete is accepted as well as Active, because UpdateCompleteness completes a reminder that
  // was never started. In other states the method returns before it touches the screen or the
  // battle.
  if (tutorialStatus != TutorialStatus::Incomplete && tutorialStatus != TutorialStatus::Active) {
    return false;
  }
  HideFinger();
  HoldBattle(false);
  if (TutorialModel* m = model()) {
    // The delayed checks are cancelled so that neither the decline nor the outcome check runs
    // after the completion.
    m->CancelInvoke("RemindPrestigePanelClosed");
    m->CancelInvoke("RemindPrestigeOutcome");
  }
  return TutorialInfo::Complete();
}

void RemindPrestigeTutorial::CleanUp() {
  // The scene ends: nothing may stay held for the next one.
  HoldBattle(false);
  TutorialInfo::CleanUp();
}

// ---- the second prestige ----

void SecondPrestigeTutorial::UpdateCompleteness() {
  PrestigeModel* prestige = PrestigeModel::instance();
  // A count of 2 leaves the tutorial open; 3 completes it.
  if (prestige && prestige->GetPrestigeCount() > 2) Complete();
}

// ---- the third hero's reminder ----

void RemindHelperUpgradeTutorial::Init() {
  TutorialInfo::Init();
  underStage = ServerVarsModel::remindHelperTutorialUnderStage;
  const int maxStage = MaxStage();
  HelperModel* helpers = HelperModel::instance();
  HelperInfo* third = helpers ? helpers->GetHelperInfo(HelperID::H21) : nullptr;
  // With H18 and H01 both hired below the stage limit, the decision is made once, here: the
  // reminder is shown if the gold suffices, and no listeners are connected on this path.
  if (IsHired(HelperID::H18) && IsHired(HelperID::H01) && maxStage < underStage) {
    if (third == nullptr || third->isUnlocked()) return;
    if (GoldCoversThirdHero(Gold())) Activate();
    return;
  }
  if (maxStage >= underStage) return;
  // Called directly to record the stage condition, since the best stage is already known to be
  // below the limit.
  StageChangeHandler(true);
  // The handler can run through to completion, so the status is checked before anything is
  // subscribed.
  if (tutorialStatus == TutorialStatus::Completed) return;
  if (StageLogicController* stages = StageLogicController::instance()) {
    triggers_.push_back(stages->StageChangedDelegate.Connect(
        [this](StageType type) { StageChangeHandler(type == StageType::Main); }));
  }
  // Without a third hero to recommend, or with more than two heroes unlocked, the reminder
  // completes without its bubble.
  if (third == nullptr || third->isUnlocked() || (helpers && helpers->GetUnlockedHelpersCount() > 2)) {
    triggers_.clear();
    Complete();
    return;
  }
  // Heroes hired before this point raise no upgrade event now, so their state is read once before
  // listening.
  HelperChangeHandler();
  if (tutorialStatus == TutorialStatus::Completed) return;
  if (helpers) {
    triggers_.push_back(
        helpers->HelperUpgradeDelegate.Connect([this](HelperInfo*) { HelperChangeHandler(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    triggers_.push_back(
        player->wallet().GoldChangedDelegate.Connect([this](ZVDouble) { GoldChangeHandler(); }));
  }
}

void RemindHelperUpgradeTutorial::StageChangeHandler(bool mainStage) {
  if (!mainStage) return;
  // With underStage at 50, a best stage of 49 meets the condition and 50 ends the reminder without
  // showing it.
  if (MaxStage() >= underStage) {
    StopListening();
    return;
  }
  passedConditions[0] = true;
  CheckPassConditions();
}

void RemindHelperUpgradeTutorial::HelperChangeHandler() {
  HelperModel* helpers = HelperModel::instance();
  // Three unlocked heroes end the reminder whichever they are, even if H21 isn't among them.
  if (IsHired(HelperID::H21) || (helpers && helpers->GetUnlockedHelpersCount() >= 3)) {
    StopListening();
    return;
  }
  if (IsHired(HelperID::H18) && IsHired(HelperID::H01)) {
    passedConditions[1] = true;
    CheckPassConditions();
  }
}

// Gold is the one condition that can be lost again: spending below twice the hiring cost clears
// it, while the stage and hero flags stay set.
void RemindHelperUpgradeTutorial::GoldChangeHandler() {
  if (GoldCoversThirdHero(Gold())) {
    passedConditions[2] = true;
    CheckPassConditions();
  } else {
    passedConditions[2] = false;
  }
}

void RemindHelperUpgradeTutorial::CheckPassConditions() {
  // Index 0 is the stage, 1 the two hired heroes and 2 the gold. They can be met in different
  // orders, so each handler comes here after setting its own.
  if (!passedConditions[0] || !passedConditions[1] || !passedConditions[2]) return;
  // StopListening completes the tutorial, so the bubble has to be shown by Activate before it.
  Activate();
  StopListening();
}

// Also the silent end: the stage and hero handlers call it directly when the reminder has become
// pointless.
void RemindHelperUpgradeTutorial::StopListening() {
  triggers_.clear();
  Complete();
}

bool RemindHelperUpgradeTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TryShowTutorialHelperBubble(LocalizationModel::GetLocalizedString("HELPER_REMINDER_TUTORIAL_BUBBLE"));
  return true;
}

// ---- the boss battle ----

void BossBattleTutorial::Init() {
  TutorialInfo::Init();
  StageLogicController* stages = StageLogicController::instance();
  if (!stages) return;
  triggers_.push_back(stages->MonsterSpawnDelegate.Connect([this](const MonsterInfo&) {
    MonsterModel* monsters = MonsterModel::instance();
    // Written at each spawn, so an ordinary monster that follows a boss also clears the flag.
    watchingBoss_ = monsters && monsters->IsBoss();
  }));
  // A boss fight that ran out of time leaves with its timer at zero; one given up by the
  // button leaves with time still on it.
  triggers_.push_back(stages->LeaveBossDelegate.Connect([this](const MonsterInfo*) { BossLeft(); }));
}

void BossBattleTutorial::BossLeft() {
  if (!watchingBoss_) return;
  // Cleared before the other tests, so another leave event needs a new boss spawn before it
  // counts.
  watchingBoss_ = false;
  BossTimerScript* timer = BossTimerScript::instance();
  // A timer at 12 means the player gave up and nothing is queued; at 0 the fight was lost on time.
  if (!timer || timer->timer() > 0) return;
  // A player who could make a first prestige is left to the prestige reminder. The subscriptions
  // stay, so a later lost boss can still queue this tutorial.
  if (CanPrestige() && !HasPrestigedBefore()) return;
  triggers_.clear();
  QueueTutorial();
}

bool BossBattleTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  PanelModel* panels = PanelModel::instance();
  // The panel's closing is what leads to completion, so without a panel the tutorial is abandoned
  // rather than left waiting.
  if (!panels || !panels->CreateBossBattleFailedPanel([this](PanelScript*) { PanelClosed(); })) {
    Abandon("no failed-boss panel");
  }
  return true;
}

void BossBattleTutorial::PanelClosed() {
  if (tutorialStatus != TutorialStatus::Active) return;
  TutorialModel* m = model();
  BossButtonScript* boss = BossButtonScript::instance();
  platform::Button* button = boss ? boss->button.Get() : nullptr;
  // The finger is optional: without a button or model the tutorial still completes. No callback
  // goes with the finger, because completion doesn't wait for the click.
  if (m && button) {
    const platform::Vector3 at = button->transform()->position();
    TutorialFingerScript* finger = m->CreateTutorialFinger({at.x, at.y, at.z - 1}, {0, 0, 180},
                                                           false, true, true, nullptr, tutorialID());
    TutorialConnections::DropFingerOnClick(button, finger);
  }
  Complete();
}

bool BossBattleTutorial::Complete() {
  // The watch flag is cleared only after the base has accepted the completion.
  if (!TutorialInfo::Complete()) return false;
  watchingBoss_ = false;
  return true;
}
