#include "tutorials/ui/TutorialsAutoplay.h"

#include <cstdio>

#include "artifacts/ui/PrestigeAutoplay.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/ui/GameIntroScript.h"
#include "tutorials/ui/TutorialEventView.h"
#include "tutorials/ui/TutorialPanels.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(TutorialsAutoplay);

std::vector<ScriptedStrategy::Turn> TutorialsAutoplay::Turns() {
  return {
      {200, "tutorials", [this] { return TutorialsTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> TutorialsAutoplay::ResultFields() const {
  return {
      {2100, "tutorials", [this] { return TutorialFields(); }},
  };
}

PrestigeAutoplay& TutorialsAutoplay::Prestige() const { return *player().Strategy<PrestigeAutoplay>(); }

bool TutorialsAutoplay::TutorialsTurn() {
  constexpr int kMaxTries = 20;
  // A new game's intro: the taps on the battlefield start it, its skip button ends it.
  // The name the intro asks for: the default is kept.
  if (ScriptedPlayerHooks::Get().closeNamePanel(player())) return true;
  if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(false)) {
    platform::Button* skip = intro->skipButton.Get();
    if (skip && skip->gameObject()->activeInHierarchy() && !intro->introEnded()) {
      PressButton(HudCamera(), skip);
      return true;
    }
    return false;
  }
  if (TutorialModel* tutorials = TutorialModel::instance()) {
    // The first-prestige reminder: its panel's yes once the opening scene has shown it, then
    // the prestige itself, through the prestige turn when one is set.
    if (auto* intro = OpenPanel<PrestigeTutorialPanelScript>()) {
      platform::GameObject* content = intro->panelRoot.Get();
      platform::Button* yes = intro->yesButton.Get();
      if (!content || !content->activeInHierarchy() || !yes) return true;
      // A panel that opened over it (a fairy's offer, a message) is the other turns' to close:
      // waiting on the covered button would wait for ever.
      return PressButton(HudCamera(), yes);
    }
    // The finger leads to the prestige panel; its confirmation is the prestige turn's when one
    // is set, so the prestige is counted and its relics spent.
    if (tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial) ==
        TutorialStatus::Active) {
      // A refused prestige is tried again only after the prestige's wait.
      if (PrestigeModel::isPrestiging || Prestige().Resting()) return false;
      if (auto* confirm = OpenPanel<PrestigePanelScript>()) {
        if (player().PrestigeStage() > 0) {
          if (Prestige().prestigeStep_ == PrestigeStep::Idle || Prestige().prestigeStep_ == PrestigeStep::OpenPanel) {
            Prestige().LeadTo(PrestigeStep::Confirm);
          }
          return false;
        }
        if (platform::Button* yes = confirm->yesButton.Get()) PressButton(HudCamera(), yes);
        return true;
      }
      // The prestige row, scrolled into view and pressed as the prestige turn does it.
      if (player().PrestigeStage() > 0) {
        if (Prestige().prestigeStep_ == PrestigeStep::Idle) Prestige().LeadTo(PrestigeStep::OpenPanel);
        return false;
      }
      return Prestige().OpenPrestigePanel();
    }
    // The pet's introduction before the caged pet: read, and its yes, so the fight comes.
    if (tutorials->GetTutorialStatus(TutorialID::PetTab) == TutorialStatus::Active) {
      if (auto* intro = OpenPanel<AlertPanelScript>()) {
        PressPanelButton(intro->yesButton.Get());
        return true;
      }
    }
    // The tournament's information, opened by the tournament tutorial: read, and closed.
    if (tutorials->GetTutorialStatus(TutorialID::Tournament) == TutorialStatus::Active) {
      if (ScriptedPlayerHooks::Get().closeTournamentInfo(player())) return true;
    }
    // A notice (the join-a-clan one): read, and its yes.
    if (auto* notice = OpenPanel<GenericTutorialInfoPanel>()) {
      PressPanelButton(notice->yesButton.Get());
      return true;
    }
    // The dark screen's tap, once its delay has let it through.
    if (platform::GameObject* dark = tutorials->darkScreen.Get();
        dark && dark->activeInHierarchy() && tutorials->IsTapToContinueArmed()) {
      platform::Button* tap = tutorials->darkScreenFocusButton.Get();
      if (tap == nullptr) tap = tutorials->darkScreenButton.Get();
      if (tap && tap->interactable && ++tutorialPressTries_ <= kMaxTries) {
        PressButton(HudCamera(), tap);
        return true;
      }
    }
    // The button a finger points at: its parent when that is one, else the parent's button
    // nearest the finger's tip (a finger on a row points at one of its buttons).
    for (TutorialFingerScript* finger : tutorials->LiveFingers()) {
      platform::GameObject* parent = finger->gameObject()->parent();
      platform::Button* button = parent ? parent->GetComponent<platform::Button>() : nullptr;
      if (parent && (button == nullptr || !button->interactable)) {
        const platform::Vector3 tip = finger->transform()->position();
        float best = 1e9f;
        button = nullptr;
        for (platform::Button* candidate : parent->GetComponentsInChildren<platform::Button>(false)) {
          if (!candidate->interactable) continue;
          const platform::Vector3 at = candidate->transform()->position();
          const float d = (at.x - tip.x) * (at.x - tip.x) + (at.y - tip.y) * (at.y - tip.y);
          if (d < best) {
            best = d;
            button = candidate;
          }
        }
      }
      if (button && button->interactable && ++tutorialPressTries_ <= kMaxTries) {
        PressButton(HudCamera(), button);
        return true;
      }
    }
  }
  tutorialPressTries_ = 0;
  TutorialEventModel* events = TutorialEventModel::instance();
  HUD* hud = HUD::instance();
  if (events && hud && events->CanCollectReward()) {
    platform::GameObject* top = hud->topAnchor.Get();
    auto* view = top ? top->GetComponentInChildren<TutorialEventView>(true) : nullptr;
    platform::Button* collect = view ? view->RewardButton.Get() : nullptr;
    if (collect && collect->isActiveAndEnabled()) {
      if (PressButton(HudCamera(), collect)) {
        ++objectiveCollects_;
        return true;
      }
    }
  }
  return false;
}

std::string TutorialsAutoplay::TutorialFields() const {
  TutorialModel* tutorials = TutorialModel::instance();
  TutorialEventModel* events = TutorialEventModel::instance();
  int completed = 0;
  if (tutorials) {
    for (const auto& [id, tutorial] : tutorials->allTutorialInfos) {
      completed += tutorial->tutorialStatus == TutorialStatus::Completed;
    }
  }
  char out[160];
  std::snprintf(out, sizeof out,
                "\"tutorialsCompleted\":%d,\"objectivesCompleted\":%d,"
                "\"criticalTutorialSeconds\":%.1f,",
                completed, events ? events->objectivesCompleted : 0,
                tutorials ? tutorials->criticalTutorialSeconds : 0.0);
  return out;
}
