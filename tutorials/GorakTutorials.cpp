/*
 * Walks the player through two chains of steps over the tome panel: the first summon, then the
 * research tab. A step points a finger at a button and names the next step, which runs on the
 * press, on a panel event or after a named delay held by the tutorial model. Subscriptions live in
 * connection members, so ending a tutorial means dropping those, cancelling the delays and giving
 * the tome its back key again. The summon chain also polls before its steps inside the tome, since
 * another panel may cover it.
 */
#include "tutorials/GorakTutorials.h"

#include <memory>

#include "heroes/HelperTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialTomeHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"

namespace {

constexpr const char* kLog = "tutorials";
constexpr int kCollectionTab = 0;
constexpr int kGachaTab = 1;
constexpr int kResearchTab = 2;

// Runs during static initialisation and hands the model a factory, so the tutorial object is built
// by the model on request and not here.
const bool kGachaRegistered = TutorialModel::RegisterTutorialClass(
    TutorialID::GorakGacha, [] { return std::make_unique<GorakGachaTutorial>(); });
const bool kResearchRegistered = TutorialModel::RegisterTutorialClass(
    TutorialID::GorakResearch, [] { return std::make_unique<GorakResearchTutorial>(); });

TutorialTomeHooks& Hooks() { return TutorialTomeHooks::Get(); }

// The tome when it is the front-most panel a player sees. A panel held back until the tutorials
// end is hidden and stands in front of nothing: waiting for it to go would wait for ever, as it
// waits for this tutorial.
PanelScript* FrontTomePanel() {
  // Searched from the back, where the front-most panel sits. With the tome below a hidden panel
  // the hidden one is skipped and the tome is returned; with the tome below a visible offer the
  // answer is null. An entry whose panel is gone also ends the search with null.
  const auto& panels = PanelModel::allPanels();
  for (auto entry = panels.rbegin(); entry != panels.rend(); ++entry) {
    PanelScript* panel = entry->Get();
    if (panel == nullptr) return nullptr;
    if (!panel->gameObject()->activeSelf()) continue;
    return Hooks().isTomePanel(panel) ? panel : nullptr;
  }
  return nullptr;
}

// Accepts null, so the result of a panel lookup can be passed straight in.
void SetClosableByBackKey(PanelScript* panel, bool closable) {
  if (panel) panel->isClosedByBackButton = closable;
}

// A step to run on a later press: it finds its tutorial again through the model and runs only
// while that tutorial is running, so a press after its end (or after the registry was rebuilt)
// does nothing.
template <typename T, typename Step>
std::function<void()> Later(TutorialID id, Step step) {
  // Captures the id and the step by value and no tutorial pointer: a button may keep this callback
  // longer than the tutorial object lives.
  return [id, step] {
    TutorialModel* m = TutorialModel::instance();
    auto* tutorial = m ? dynamic_cast<T*>(m->GetTutorial(id)) : nullptr;
    if (tutorial && tutorial->tutorialStatus == TutorialStatus::Active) step(*tutorial);
  };
}

}  // namespace

// ---- the first summon ----

bool GorakGachaTutorial::IsFeaturePresent() const { return Hooks().tomePresent(); }

// Arms two triggers, a rise in souls and the tome's opening. Whichever fires first clears both, so
// the tutorial is queued once.
void GorakGachaTutorial::Init() {
  (void)kGachaRegistered;
  TutorialInfo::Init();
  // A player who has already summoned has nothing to learn here: the tutorial completes before a
  // trigger is connected.
  if (Hooks().numSummons() >= 1) {
    Complete();
    return;
  }
  triggers_.push_back(Hooks().connectSoulsChanged([this] { GorakSoulsChangedHandler(); }));
  if (PanelModel* panels = PanelModel::instance()) {
    triggers_.push_back(panels->PanelOpenedDelegate.Connect(
        [this](PanelScript* panel) { PanelOpenedBeforeTutorialHandler(panel); }));
  }
}

// The delayed calls capture this tutorial directly and are held by the model, so they must be
// cancelled before the object goes. A new named delay in this class needs its cancel here too.
void GorakGachaTutorial::CleanUp() {
  UnregisterDelegates();
  if (TutorialModel* m = model()) {
    m->CancelInvoke(kQueueInvoke);
    m->CancelInvoke(kOpenedInvoke);
    m->CancelInvoke(kRetryInvoke);
    m->CancelInvoke(kEndingInvoke);
  }
  TutorialInfo::CleanUp();
}

void GorakGachaTutorial::GorakSoulsChangedHandler() {
  // Strictly more than the starting amount is needed: with a starting amount of 10, a change that
  // leaves 10 is ignored and 11 queues the tutorial. The triggers stay connected after an ignored
  // change.
  if (Hooks().gorakSouls() <= ServerVarsModel::gorakSoulsStartingAmount ||
      !Hooks().isSoulsFeatureEnabled()) {
    return;
  }
  triggers_.clear();
  // Queued once the frame that raised the souls has run its course.
  if (TutorialModel* m = model()) m->Invoke(kQueueInvoke, 0, [this] { QueueTutorial(); });
}

void GorakGachaTutorial::PanelOpenedBeforeTutorialHandler(PanelScript* panel) {
  if (!panel || !Hooks().isTomePanel(panel)) return;
  triggers_.clear();
  // Blocked before the tutorial is even queued, so the back key cannot close the tome between its
  // opening and the first step. EndTutorial lifts the block.
  SetClosableByBackKey(panel, false);
  // Queued once the panel stands in front, so the walk-through starts on it.
  if (TutorialModel* m = model()) m->Invoke(kQueueInvoke, 0, [this] { QueueTutorial(); });
}

// Returns false when the base refuses to start. Ending early still returns true, because the
// tutorial did start and has completed itself by then.
bool GorakGachaTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  if (TutorialModel* m = model()) m->CancelInvoke(kQueueInvoke);
  // Less strict than the souls trigger, because the tome's opening can start the tutorial on
  // exactly the starting amount: with 10 as that amount, 10 goes on and 9 ends here.
  if (Hooks().gorakSouls() < ServerVarsModel::gorakSoulsStartingAmount) {
    platform::LogError(kLog,
                       "Player does not have enough Gorak Souls for their tutorial pull. Ending "
                       "tutorial early.");
    EndTutorial();
    return true;
  }
  TutorialModel* m = model();
  if (!m) return true;
  m->ToggleDarkScreen(true);
  m->ResetDialogueY();
  m->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_0", TutorialDialogPortrait::PLAYER, false);
  // Already the case when the tome's own opening was the trigger; the walk through the menu is
  // then skipped.
  if (FrontTomePanel()) {
    PointAtGachaTab();
    return true;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    // Cleared before the removal listener exists (PointAtGachaTab connects it), so a tome closed
    // by this call does not end the tutorial. The opening listener is connected before any finger
    // is shown, so the press on the tome button cannot be missed.
    panels->ClearPanels();
    panelOpened_ = panels->PanelOpenedDelegate.Connect(
        [this](PanelScript* panel) { PanelOpenedDuringTutorialHandler(panel); });
  }
  MenuBar* menu = MenuBar::instance();
  if (menu && menu->activeTab == Tab::TabHelper) {
    PointAtTomeButton();
  } else {
    PointAtHelperTab();
  }
  return true;
}

void GorakGachaTutorial::PointAtHelperTab() {
  TutorialModel* m = model();
  MenuBar* menu = MenuBar::instance();
  platform::Button* tab = menu ? menu->tab2TabButton.Get() : nullptr;
  if (!m || !tab) {
    Abandon("no hero tab button");
    return;
  }
  m->PointAtTab(Tab::TabHelper, true);
  heroTab_ = tab->onClick.Connect([this] {
    // Moving the connection into a local keeps it alive until this handler returns, while the
    // member no longer holds it when the next step starts. The other one-time handlers here do the
    // same.
    platform::Connection done = std::move(heroTab_);
    (void)done;
    PointAtTomeButton();
  });
}

void GorakGachaTutorial::PointAtTomeButton() {
  TutorialModel* m = model();
  HelperTabScript* heroes = HelperTabScript::instance();
  platform::GameObject* slot = heroes ? heroes->GorakTomeButton() : nullptr;
  platform::Button* button = slot ? slot->GetComponentInChildren<platform::Button>(true) : nullptr;
  if (!m || !button) {
    Abandon("no tome button on the hero tab");
    return;
  }
  // The button's own press opens the tome panel.
  m->PointAt(button, 0, {0, 0, 130}, nullptr);
}

// Other panels may open first: they are ignored and the subscription stays until the tome itself
// arrives.
void GorakGachaTutorial::PanelOpenedDuringTutorialHandler(PanelScript* panel) {
  if (!panel || !Hooks().isTomePanel(panel)) return;
  platform::Connection done = std::move(panelOpened_);
  (void)done;
  SetClosableByBackKey(panel, false);
  // The tabs take presses once the panel has started and stands in front.
  if (TutorialModel* m = model()) m->Invoke(kOpenedInvoke, 0, [this] { PointAtGachaTab(); });
}

// Both routes into the tome meet here. From this point the removal of the tome ends the tutorial,
// as the remaining steps all point inside it.
void GorakGachaTutorial::PointAtGachaTab() {
  if (PanelModel* panels = PanelModel::instance()) {
    panelRemoved_ = panels->PanelRemovedDelegate.Connect(
        [this](PanelScript* panel) { PanelRemovedHandler(panel); });
  }
  if (TutorialModel* m = model()) {
    m->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_1", TutorialDialogPortrait::SUMMON_BEAR, true);
  }
  PointAtTab(kGachaTab, {0, 0, 130}, &GorakGachaTutorial::PointAtSummonButton);
}

// A caller must return at once on true, as its step will be called afresh. The two flags record
// what was taken down here, so a dark screen that was already off is not raised when the tome
// comes back. They survive repeated polls: lifted on the first, the screen is found inactive on
// the second, yet its flag still stands on the third, when the tome is in front.
bool GorakGachaTutorial::WaitForTomeInFront(std::function<void()> step) {
  TutorialModel* m = model();
  platform::GameObject* dark = m ? m->darkScreen.Get() : nullptr;
  platform::GameObject* words = m ? m->dialogueObject.Get() : nullptr;
  if (FrontTomePanel()) {
    if (darkLifted_ && m) m->ToggleDarkScreen(true);
    if (dialogueLifted_ && words) words->SetActive(true);
    darkLifted_ = dialogueLifted_ = false;
    return false;
  }
  if (!m) return true;
  // Another panel stands over the tome (a fairy's offer whose reply came during the summon): the
  // step waits until it has gone, and the dark screen, which would stand over that panel and
  // leave the player no way on, waits with it.
  if (dark && dark->activeSelf()) {
    m->ToggleDarkScreen(false);
    darkLifted_ = true;
  }
  if (words && words->activeSelf()) {
    words->SetActive(false);
    dialogueLifted_ = true;
  }
  // A single named delay serves the steps that wait, which lets EndTutorial and CleanUp stop the
  // polling without knowing which step it holds.
  m->Invoke(kRetryInvoke, 0.5f, std::move(step));
  return true;
}

// The wait comes before the button lookup, so each retry finds the button anew instead of keeping
// one from before the interruption. The retry carries the same tab, rotation and next step.
void GorakGachaTutorial::PointAtTab(int tab, platform::Vector3 rotation,
                                    void (GorakGachaTutorial::*next)()) {
  if (WaitForTomeInFront([this, tab, rotation, next] { PointAtTab(tab, rotation, next); })) return;
  platform::Button* button = Hooks().tabButton(tab);
  TutorialModel* m = model();
  if (!button || !m) {
    platform::LogError(kLog, "Tab Button could not be found. Ending tutorial early.");
    EndTutorial();
    return;
  }
  m->PointAt(button, 0, rotation,
             Later<GorakGachaTutorial>(tutorialID(), [next](GorakGachaTutorial& t) { (t.*next)(); }));
}

void GorakGachaTutorial::PointAtSummonButton() {
  if (WaitForTomeInFront([this] { PointAtSummonButton(); })) return;
  platform::Button* button = Hooks().lastSummonButton();
  TutorialModel* m = model();
  if (!button || !m) {
    Abandon("no summon button on the summon page");
    return;
  }
  // The summon itself is the button's own press.
  m->PointAt(button, 0, {0, 0, 35}, Later<GorakGachaTutorial>(tutorialID(), [](GorakGachaTutorial& t) {
    t.SummonPressed();
  }));
}

void GorakGachaTutorial::SummonPressed() {
  if (TutorialModel* m = model()) {
    m->HideDialogue();
    m->ToggleDarkScreen(false);
  }
  // Connected on the press and not earlier, so the animation end that moves the tutorial on
  // belongs to a summon made during this step.
  summonEnded_ = Hooks().connectSummonAnimationEnded([this] { SummonAnimationCompletedHandler(); });
}

void GorakGachaTutorial::SummonAnimationCompletedHandler() {
  platform::Connection done = std::move(summonEnded_);
  (void)done;
  // Raised before the next step is prepared: if a panel covers the tome by now, WaitForTomeInFront
  // finds the screen active, lifts it and remembers to restore it.
  if (TutorialModel* m = model()) m->ToggleDarkScreen(true);
  PointAtCollectionTab();
}

void GorakGachaTutorial::PointAtCollectionTab() {
  if (TutorialModel* m = model()) {
    m->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_2", TutorialDialogPortrait::PLAYER, false);
  }
  PointAtTab(kCollectionTab, {0, 0, 150}, &GorakGachaTutorial::PointAtFirstGorakCard);
}

void GorakGachaTutorial::PointAtFirstGorakCard() {
  if (WaitForTomeInFront([this] { PointAtFirstGorakCard(); })) return;
  platform::Button* card = Hooks().firstCardButton();
  TutorialModel* m = model();
  if (!card || !m) {
    platform::LogError(kLog, "First Gorak Card could not be found. Ending tutorial early.");
    EndTutorial();
    return;
  }
  // The words below the card grid, clear of the first card.
  m->SetDialogueY(m->centerY() - 3.0f);
  m->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_3", TutorialDialogPortrait::PLAYER, false);
  m->PointAt(card, -0.3f, {0, 180, 130}, Later<GorakGachaTutorial>(tutorialID(), [](GorakGachaTutorial& t) {
    t.StartEndingTutorial();
  }));
}

// Leaves the last words up for a delay of 3.0 before ending. The removal listener is still
// connected meanwhile: closing the tome ends the tutorial at once, and EndTutorial cancels this
// delay so that it does not end twice.
void GorakGachaTutorial::StartEndingTutorial() {
  TutorialModel* m = model();
  if (!m) {
    EndTutorial();
    return;
  }
  m->SetDialogueY(m->centerY() - 2.7f);
  m->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_4", TutorialDialogPortrait::PLAYER, false);
  m->Invoke(kEndingInvoke, 3.0f, [this] {
    if (TutorialModel* tm = model()) tm->ResetDialogueY();
    EndTutorial();
  });
}

void GorakGachaTutorial::PanelRemovedHandler(PanelScript* panel) {
  if (!panel || !Hooks().isTomePanel(panel)) return;
  platform::LogError(kLog, "Gorak Card Panel was closed during gacha tutorial. Ending tutorial early.");
  EndTutorial();
}

// Reached from both EndTutorial and CleanUp, so it also runs over connections that were never made
// or are already dropped.
void GorakGachaTutorial::UnregisterDelegates() {
  triggers_.clear();
  heroTab_.Disconnect();
  panelOpened_.Disconnect();
  panelRemoved_.Disconnect();
  summonEnded_.Disconnect();
}

// Listeners go first, so nothing done below can call back into a step. The lifted flags are
// cleared because a stale one would make a later check raise the dark screen again, and completion
// comes last, once the tome can be closed again.
void GorakGachaTutorial::EndTutorial() {
  UnregisterDelegates();
  if (TutorialModel* m = model()) {
    m->CancelInvoke(kEndingInvoke);
    m->CancelInvoke(kOpenedInvoke);
    m->CancelInvoke(kRetryInvoke);
    m->ToggleDarkScreen(false);
    m->HideDialogue();
  }
  darkLifted_ = dialogueLifted_ = false;
  SetClosableByBackKey(Hooks().findTomePanel(), true);
  Complete();
}

// ---- the research tab ----

bool GorakResearchTutorial::IsFeaturePresent() const { return Hooks().tomePresent(); }

// The level test marks the lesson as still ahead: at summon level 1 it can be taught, at 2 or more
// the moment for it has passed.
bool GorakResearchTutorial::IsTutorialIncompleteAndAvailable() const {
  return tutorialStatus != TutorialStatus::Completed &&
         TutorialModel::IsTutorialEnabled(TutorialID::GorakResearch) && Hooks().summonLevel() < 2;
}

void GorakResearchTutorial::Init() {
  (void)kResearchRegistered;
  // Leaves before the base set-up and the listener, so an unavailable tutorial never reacts to a
  // summon.
  if (!IsTutorialIncompleteAndAvailable()) return;
  TutorialInfo::Init();
  triggers_.push_back(Hooks().connectSummonAnimationEnded([this] { OnSummonAnimationCompleted(); }));
}

void GorakResearchTutorial::CleanUp() {
  if (TutorialModel* m = model()) m->CancelInvoke(kEndInvoke);
  TutorialInfo::CleanUp();
}

void GorakResearchTutorial::OnSummonAnimationCompleted() {
  gorakCardPanel_ = Hooks().findTomePanel();
  // Init let in a level below 2, so the first summon that finds 2 or more is the one that raised
  // it. A summon that leaves the level at 1 returns here, and the listener waits for the next one.
  if (!gorakCardPanel_ || Hooks().summonLevel() <= 1) return;
  // Only a waiting tutorial queues: one running or done keeps the queue free.
  if (tutorialStatus != TutorialStatus::Incomplete) return;
  Hooks().setAutoSummon(false);
  QueueTutorial();
}

bool GorakResearchTutorial::Activate() {
  // Looked up again, because the tome may have been closed while the tutorial waited in the queue.
  // Without it the base activation is not reached and false is returned.
  gorakCardPanel_ = Hooks().findTomePanel();
  if (!gorakCardPanel_ || !TutorialInfo::Activate()) return false;
  Hooks().closeCardInfoPanel();
  SetClosableByBackKey(gorakCardPanel_, false);
  TutorialModel* m = model();
  platform::Button* tab = Hooks().tabButton(kResearchTab);
  if (!m || !tab) {
    // The back key was blocked just above, so it is given back before the tutorial is abandoned.
    SetClosableByBackKey(gorakCardPanel_, true);
    Abandon("no research tab button");
    return true;
  }
  m->ToggleDarkScreen(true);
  m->PointAtSection(tab->gameObject(), "TUTORIAL_SWITCH_TO_RESEARCH_TAB", 2,
                    TutorialDialogPortrait::SUMMON_BEAR, true,
                    Later<GorakResearchTutorial>(tutorialID(), [](GorakResearchTutorial& t) {
                      t.PointAtResearchNode();
                    }));
  return true;
}

void GorakResearchTutorial::PointAtResearchNode() {
  // Set before the switch so that it is already in force when the research tab opens; the node is
  // looked up after the switch for the same reason of order.
  Hooks().setSkipIntroScroll(true);
  Hooks().switchTab(kResearchTab);
  platform::GameObject* node = Hooks().researchTutorialNode();
  TutorialModel* m = model();
  if (!node || !m) {
    // Nothing to point at: the tutorial ends rather than hold the queue.
    SetClosableByBackKey(Hooks().findTomePanel(), true);
    Abandon("Gorak research tutorial issue. No first node to show selection.");
    return;
  }
  m->PointAtSection(node, "TUTORIAL_SELECT_RESEARCH_NODE", 3, TutorialDialogPortrait::SUMMON_BEAR,
                    true, Later<GorakResearchTutorial>(tutorialID(), [](GorakResearchTutorial& t) {
                      t.NodeSelected();
                    }));
}

void GorakResearchTutorial::NodeSelected() {
  Hooks().refreshResearchPaths();
  TutorialModel* m = model();
  if (!m) {
    EndPoint();
    return;
  }
  m->ShowDialogue("TUTORIAL_RESEARCH_NODE_WILL_BECOME_STRONGER", TutorialDialogPortrait::PLAYER, false);
  // Restarts the wait when the node is pressed again while the tutorial still runs: a second press
  // 1.0 after the first moves the end from 3.0 to 4.0 instead of leaving two ends pending.
  m->CancelInvoke(kEndInvoke);
  m->Invoke(kEndInvoke, 3.0f, [this] { EndPoint(); });
}

void GorakResearchTutorial::EndPoint() {
  if (TutorialModel* m = model()) {
    m->HideDialogue();
    m->ToggleDarkScreen(false);
  }
  SetClosableByBackKey(Hooks().findTomePanel(), true);
  Complete();
}

// Completion may come by another way than EndPoint; cancelling the delay keeps EndPoint from
// running, and completing again, afterwards.
bool GorakResearchTutorial::Complete() {
  if (TutorialModel* m = model()) m->CancelInvoke(kEndInvoke);
  return TutorialInfo::Complete();
}
