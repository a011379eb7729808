/*
 * Leads the player from the HUD's tournament button through the join panel to the prestige panel's
 * yes button. Init completes at once for a profile that already has tournaments, and otherwise
 * waits for a prestige and then for a press on the prestige row that meets the stage and
 * availability conditions. Once active, each step connects the next: the HUD button, three
 * sections passed by tapping, the info button, the join button and the prestige confirmation.
 * Closing or declining that last panel returns to the join button. Each step asks the hooks for
 * the join panel's parts again and keeps none between steps.
 */
#include "tutorials/TournamentTutorial.h"

#include <memory>

#include "battle/stage/StageLogicController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeListItem.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialTournamentHooks.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"

namespace {

const bool kRegistered = TutorialModel::RegisterTutorialClass(
    TutorialID::Tournament, [] { return std::make_unique<TournamentTutorial>(); });

constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_TOURNAMENT";

TutorialTournamentHooks& Hooks() { return TutorialTournamentHooks::Get(); }

// The HUD's tournament button, its entry in the event side bar: unfolded first when the bar
// folds it behind another.
platform::Button* HudTournamentButton() {
  Hooks().unfoldTournamentEntry();
  HUD* hud = HUD::instance();
  platform::GameObject* go = hud ? hud->tournamentButton.Get() : nullptr;
  return go ? go->GetComponent<platform::Button>() : nullptr;
}

// A finger on `button`, attached to it.
TutorialFingerScript* FingerOn(TutorialModel* model, platform::Button* button, float angle,
                               bool mirrored) {
  const platform::Vector3 at = button->transform()->position();
  return model->CreateTutorialFinger({at.x, at.y, at.z - 1}, {0, 0, angle}, mirrored, true, false,
                                     button->gameObject(), TutorialID::Tournament);
}

}  // namespace

bool TournamentTutorial::IsFeaturePresent() const { return Hooks().tournamentsPresent(); }

void TournamentTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  // A profile with an earlier tournament needs no introduction, so no trigger is connected.
  if (Hooks().profileTournamentCount() > 0) {
    Complete();
    return;
  }
  PrestigeModel* prestige = PrestigeModel::instance();
  // With a count of 0 the code below waits for the first prestige and runs Init again, which then
  // finds a count of 1 and takes this branch.
  if (prestige && prestige->GetPrestigeCount() >= 1) {
    PrestigeListItem* row = platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
    platform::Button* button = row ? row->buyButton.Get() : nullptr;
    if (!button) return;  // no trigger for this run
    triggers_.push_back(button->onClick.Connect([this] {
      StageLogicController* stages = StageLogicController::instance();
      // A press that fails a condition leaves the trigger connected, so the next press is tested
      // afresh. The unlock stage itself is enough: if it were 50, stage 49 would be refused and
      // stage 50 would queue the tutorial.
      if (!Hooks().isTournamentAvailable() || !stages ||
          stages->currentStage < ServerVarsModel::tournamentUnlockStage) {
        return;
      }
      triggers_.clear();
      QueueTutorial();
    }));
    return;
  }
  if (prestige) {
    triggers_.push_back(prestige->prestigeDelegate.Connect([this] {
      // The clear has to come before Init, which adds the next trigger to the same list; the other
      // way round it would drop the new one.
      triggers_.clear();
      Init();
    }));
  }
}

bool TournamentTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  // A panel left open could cover the HUD button that the player is about to be asked to press.
  if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
  TutorialModel* m = model();
  if (!m) return true;
  m->ToggleDarkScreen(true);
  m->ShowDialogue(kDialogue, TutorialDialogPortrait::PLAYER, false);
  PointAtTournamentButton();
  return true;
}

void TournamentTutorial::PointAtTournamentButton() {
  TutorialModel* m = model();
  platform::Button* button = HudTournamentButton();
  // The button can exist and still be hidden through a parent. The step ends only by a press on
  // it, so a hidden button abandons the tutorial instead of leaving it waiting.
  if (!m || !button || !button->gameObject()->activeInHierarchy()) {
    Abandon("no tournament button on the HUD");
    return;
  }
  m->BringToFront(button->gameObject(), tutorialID());
  platform::Handle<TutorialFingerScript> finger(FingerOn(m, button, 270, true));
  platform::Handle<platform::GameObject> lifted(button->gameObject());
  // The button's own action (connected first) has opened the join panel.
  steps_.push_back(button->onClick.Connect([this, finger, lifted] {
    steps_.clear();
    if (TutorialFingerScript* f = finger.Get()) f->Destroy();
    TutorialModel* tm = model();
    if (tm) {
      tm->SendBack(lifted.Get());
      tm->HideDialogue();
    }
    const TutorialTournamentHooks::JoinPanel panel = Hooks().openJoinPanel();
    // The join button stands for the whole panel here: without it the later steps could not be
    // finished.
    if (!panel.join) {
      Abandon("Tournament panel could not be found during Tournament tutorial. Ending it early.");
      return;
    }
    if (panel.allPrizes) panel.allPrizes->gameObject()->SetActive(false);
    PointAtBonuses();
  }));
}

// Shows one section of the join panel: lifts it, puts the dialogue near it and runs `next` after a
// tap. A missing section is skipped, so a panel with none of the three goes straight on to the
// info button.
void TournamentTutorial::PointAtSection(platform::GameObject* focus, const std::string& key,
                                        float offset, void (TournamentTutorial::*next)()) {
  TutorialModel* m = model();
  if (!m) return;
  // Again in front of every open panel: the join panel opened above the first one.
  m->ToggleDarkScreen(true);
  if (!focus) {
    (this->*next)();
    return;
  }
  m->BringToFront(focus, tutorialID());
  m->ShowDialogue(key, TutorialDialogPortrait::PLAYER, false);
  // The dialogue follows the section's height: a section at y -1 with an offset of 2 puts it at y
  // 1.
  m->SetDialogueY(focus->transform()->position().y + offset);
  platform::Handle<platform::GameObject> lifted(focus);
  m->StartTapToContinue(
      [this, lifted, next] {
        TutorialModel* tm = model();
        if (!tm) return;
        // All of this must be undone before `next` runs, because the next step lifts its own
        // object and shows its own dialogue, which a later undo would take away.
        tm->StopTapToContinue();
        tm->SendBack(lifted.Get());
        tm->HideDialogue();
        tm->ResetDialogueY();
        (this->*next)();
      },
      nullptr, 0);
}

void TournamentTutorial::PointAtBonuses() {
  PointAtSection(Hooks().openJoinPanel().rules, "TUTORIAL_DIALOGUE_TOURNAMENT_1", 2,
                 &TournamentTutorial::PointAtPrizes);
}

void TournamentTutorial::PointAtPrizes() {
  PointAtSection(Hooks().openJoinPanel().rewards, "TUTORIAL_DIALOGUE_TOURNAMENT_2", 3,
                 &TournamentTutorial::PointAtWarning);
}

void TournamentTutorial::PointAtWarning() {
  PointAtSection(Hooks().openJoinPanel().warning, "TUTORIAL_DIALOGUE_TOURNAMENT_3", 1.6f,
                 &TournamentTutorial::PointAtInfoButton);
}

// Shared by the info and join steps, which wait for a press on a button in the panel. Unlike a
// missing section, a missing button ends the tutorial, since nothing else could move the step on.
void TournamentTutorial::PointAtPanelButton(platform::Button* button, const std::string& key,
                                            void (TournamentTutorial::*pressed)()) {
  TutorialModel* m = model();
  if (!m || !button) {
    Abandon("Tournament panel could not be found during Tournament tutorial. Ending it early.");
    return;
  }
  m->ToggleDarkScreen(true);
  m->BringToFront(button->gameObject(), tutorialID());
  platform::Handle<TutorialFingerScript> finger(FingerOn(m, button, 48.5f, false));
  if (!key.empty()) {
    m->ShowDialogue(key, TutorialDialogPortrait::PLAYER, false);
    m->SetDialogueY(button->transform()->position().y + 3);
  }
  platform::Handle<platform::GameObject> lifted(button->gameObject());
  steps_.push_back(button->onClick.Connect([this, finger, lifted, pressed] {
    // `pressed` may connect the following step into steps_, so the list is emptied before that
    // call and not after it.
    steps_.clear();
    if (TutorialFingerScript* f = finger.Get()) f->Destroy();
    if (TutorialModel* tm = model()) {
      tm->SendBack(lifted.Get());
      tm->HideDialogue();
      tm->ResetDialogueY();
    }
    (this->*pressed)();
  }));
}

void TournamentTutorial::PointAtInfoButton() {
  PointAtPanelButton(Hooks().openJoinPanel().info, "TUTORIAL_DIALOGUE_TOURNAMENT_4",
                     &TournamentTutorial::OnInfoOpened);
}

void TournamentTutorial::OnInfoOpened() {
  // The information panel opened above the dark screen's place: the screen stays off until it
  // goes, so its close button can be reached.
  if (TutorialModel* m = model()) m->ToggleDarkScreen(false);
  // This wait is held by the hook and not in steps_, so clearing the steps does not end it. The
  // status check keeps a panel closed after the tutorial's end from starting the walk again. A
  // false result means there is nothing to wait for.
  if (!Hooks().whenInfoPanelCloses([this] {
        if (tutorialStatus == TutorialStatus::Active) PointAtJoinButton();
      })) {
    Abandon("Tournament panel could not be found during Tournament tutorial. Ending it early.");
  }
}

void TournamentTutorial::PointAtJoinButton() {
  PointAtPanelButton(Hooks().openJoinPanel().join, "TUTORIAL_DIALOGUE_TOURNAMENT_5",
                     &TournamentTutorial::PointAtPrestigeButton);
}

void TournamentTutorial::PointAtPrestigeButton() {
  TutorialModel* m = model();
  // Relies on the join button's own action having opened the prestige panel by the time this runs.
  auto* panel = PanelModel::FindOpenPanel<PrestigePanelScript>();
  platform::Button* yes = panel ? panel->yesButton.Get() : nullptr;
  if (!m || !yes) {
    Abandon("Tournament Tutorial - Failed to find PrestigePanelScript. Ending tutorial.");
    return;
  }
  m->ToggleDarkScreen(true);
  m->BringToFront(yes->gameObject(), tutorialID());
  platform::Handle<TutorialFingerScript> finger(FingerOn(m, yes, 48.5f, false));
  platform::Handle<platform::GameObject> lifted(yes->gameObject());
  // Closing the panel and pressing no are handled alike: the finger and the lifted button are
  // undone and the join step starts over. The player can go round this loop any number of times;
  // if the join button is gone by then, PointAtPanelButton abandons.
  auto back = [this, finger, lifted](PanelScript*) {
    steps_.clear();
    if (TutorialFingerScript* f = finger.Get()) f->Destroy();
    if (TutorialModel* tm = model()) tm->SendBack(lifted.Get());
    PointAtJoinButton();
  };
  steps_.push_back(panel->closeButtonDelegate.Connect(back));
  steps_.push_back(panel->noButtonDelegate.Connect(back));
  // Only a press on yes completes the tutorial.
  steps_.push_back(yes->onClick.Connect([this] {
    if (TutorialModel* tm = model()) {
      tm->HideDialogue();
      tm->ToggleDarkScreen(false);
    }
    Complete();
  }));
}
