/*
 * Registers a factory for each of two tutorials and runs them from a trigger to completion. Init
 * connects the trigger, and Activate, once the base class agrees, shows the hint and marks the
 * tutorial completed in the same call. Neither waits for the player to follow the hint, so there
 * is no half-done state to resume.
 */
#include "tutorials/ClanTutorials.h"

#include <memory>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "tutorials/TutorialClanHooks.h"
#include "tutorials/TutorialConnections.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialScreenHooks.h"

namespace {

// Joined by &&, so the second registration is tried only when the first returns true.
const bool kRegistered =
    TutorialModel::RegisterTutorialClass(TutorialID::Clan,
                                         [] { return std::make_unique<ClanTutorial>(); }) &&
    TutorialModel::RegisterTutorialClass(TutorialID::JoinAClan,
                                         [] { return std::make_unique<JoinAClanTutorial>(); });

}  // namespace

// ---- the clan button ----

bool ClanTutorial::IsFeaturePresent() const { return TutorialClanHooks::Get().clansPresent(); }

void ClanTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  // At a stage change, never at start-up: clans already unlocked wait for the next stage.
  if (StageLogicController* stages = StageLogicController::instance()) {
    triggers_.push_back(stages->StageChangedDelegate.Connect([this](StageType) {
      // While clans are locked the connection stays, and the next stage change asks again.
      if (!TutorialClanHooks::Get().hasUnlockedClans()) return;
      triggers_.clear();
      Activate();
    }));
  }
}

bool ClanTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TryShowTutorialHelperBubble(LocalizationModel::GetLocalizedString("HELPER_CLAN_TUTORIAL_BUBBLE"));
  TutorialModel* m = model();
  platform::Button* button = TutorialClanHooks::Get().hudClanButton();
  // With no button or no model the finger is left out, but the bubble has been shown and the
  // tutorial still completes.
  if (m && button) {
    const platform::Vector3 at = button->transform()->position();
    TutorialFingerScript* finger = m->CreateTutorialFinger({at.x, at.y, at.z - 1}, {0, 0, 180},
                                                           false, true, true, nullptr, tutorialID());
    // A tap on the button takes the hint away before its time.
    TutorialConnections::DropFingerOnClick(button, finger);
  }
  Complete();
  return true;
}

// ---- the join-a-clan notice ----

bool JoinAClanTutorial::IsFeaturePresent() const { return TutorialClanHooks::Get().clansPresent(); }

// Init asks this first, so a completed or disabled tutorial never listens to the button.
bool JoinAClanTutorial::IsTutorialIncompleteAndAvailable() const {
  return tutorialStatus != TutorialStatus::Completed &&
         TutorialModel::IsTutorialEnabled(TutorialID::JoinAClan);
}

void JoinAClanTutorial::Init() {
  TutorialInfo::Init();
  if (!IsTutorialIncompleteAndAvailable()) return;
  triggers_.push_back(TutorialClanHooks::Get().connectClanButtonClicked([this] {
    // The trigger goes only after a successful start; if the base class refuses, the next tap
    // tries again.
    if (Activate()) triggers_.clear();
  }));
}

bool JoinAClanTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  TutorialScreenHooks::GenericPanel notice;
  notice.title = "JOIN_CLAN_TUTORIAL_TITLE";
  notice.infoTitle = "JOIN_CLAN_TUTORIAL_INFO_TITLE";
  notice.infoDesc = "JOIN_CLAN_TUTORIAL_INFO_DESC";
  notice.picture = "Sprites/TutorialJoinClan";
  notice.headerIcon = "clanIconNoBorder";
  notice.clanCollection = true;
  notice.yesLabel = "JOIN_A_CLAN_NOW";
  TutorialScreenHooks::Get().createGenericTutorialPanel(notice);
  // Completed as soon as the notice is requested, whatever the player then answers.
  if (TutorialModel* m = model()) m->CompleteTutorial(tutorialID());
  return true;
}
