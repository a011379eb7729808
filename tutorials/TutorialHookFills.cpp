// The answers the lower folders ask of the tutorials, filled while the model lives.
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "pets/PetHooks.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "tutorials/TutorialModel.h"
#include "ui/HudHooks.h"
#include "ui/PanelDeferral.h"

namespace {

// Without a model the answer is None, so comparisons with Active or Incomplete come out false. In
// challenge mode the model answers Completed for every id.
TutorialStatus StatusOf(TutorialID id) {
  TutorialModel* model = TutorialModel::instance();
  return model ? model->GetTutorialStatus(id) : TutorialStatus::None;
}

// Runs `handler` on each completion of `id` while the model lives.
platform::Connection OnCompleted(TutorialID id, std::function<void()> handler) {
  TutorialModel* model = TutorialModel::instance();
  // With no model there is nothing to listen to: the caller gets an empty connection and its
  // handler is never called.
  if (!model) return {};
  return model->TutorialCompleteDelegate.Connect([id, handler = std::move(handler)](TutorialID done) {
    if (done == id && handler) handler();
  });
}

}  // namespace

// Called from Awake. The fills are held in hookFills_, which OnDestroy clears. Each answer looks
// the model up when it is asked rather than capturing it, and has a fallback for when there is
// none.
void TutorialModel::FillHooks() {
  hookFills_.push_back(FillSlot(&PanelDeferral::isCriticalTutorialRunning, [] {
    TutorialModel* model = TutorialModel::instance();
    return model && model->IsCriticalTutorialRunning();
  }));
  // A missing model counts as complete here, while the critical check above says not running: both
  // fallbacks mean that no tutorial stands in the way.
  hookFills_.push_back(FillSlot(&PanelDeferral::areFirstPrestigeTutorialsComplete, [] {
    TutorialModel* model = TutorialModel::instance();
    return !model || model->AreFirstPrestigeTutorialsComplete();
  }));
  // The id crosses as a plain int, so the lower folder needs no tutorial types.
  hookFills_.push_back(FillSlot(
      &PanelDeferral::connectTutorialComplete, [](std::function<void(int)> handler) {
        TutorialModel* model = TutorialModel::instance();
        if (!model) return platform::Connection();
        return model->TutorialCompleteDelegate.Connect(
            [handler = std::move(handler)](TutorialID id) { handler(static_cast<int>(id)); });
      }));
  hookFills_.push_back(FillSlot(&HudHooks::connectClanTutorialCompleted, [](HudHooks::Action a) {
    return OnCompleted(TutorialID::Clan, std::move(a));
  }));
  hookFills_.push_back(FillSlot(&ArtifactScreenHooks::isArtifactTabTutorialActive, [] {
    return StatusOf(TutorialID::ArtifactTab) == TutorialStatus::Active;
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::isSkillPointTutorialActive, [] {
    return StatusOf(TutorialID::SkillPoint) == TutorialStatus::Active;
  }));
  // True only while the reminder is armed and not yet shown; None, Active and Completed all give
  // false.
  hookFills_.push_back(FillSlot(&PrestigeHooks::isRemindPrestigeTutorialIncomplete, [] {
    return StatusOf(TutorialID::RemindPrestigeTutorial) == TutorialStatus::Incomplete;
  }));
  hookFills_.push_back(FillSlot(
      &PrestigeScreenHooks::connectRemindPrestigeTutorial, [](std::function<void(bool)> handler) {
        TutorialModel* model = TutorialModel::instance();
        if (!model) return platform::Connection();
        // One connection for both events: the second rides on the first's handler lifetime.
        auto completed = std::make_shared<platform::Connection>(
            model->TutorialCompleteDelegate.Connect([handler](TutorialID id) {
              if (id == TutorialID::RemindPrestigeTutorial) handler(false);
            }));
        // The handler hears true when the reminder starts and false when it completes. Dropping
        // the returned connection releases this lambda, and with it the shared completion
        // connection.
        return model->TutorialStartedDelegate.Connect([handler, completed](TutorialID id) {
          if (id == TutorialID::RemindPrestigeTutorial) handler(true);
        });
      }));
  // No tutorial of this build puts the sword master in a pose of its own.
  hookFills_.push_back(FillSlot(&TutorialBossHooks::clearTutorialAnimationState, [] {}));
  // A pet tutorial that is switched off, or whose feature is absent, counts as completed, so
  // nothing waits for an event that will not come.
  hookFills_.push_back(FillSlot(&PetHooks::isPetTabTutorialCompleted, [] {
    TutorialModel* model = TutorialModel::instance();
    return !model || model->IsTutorialDoneOrAbsent(TutorialID::PetTab);
  }));
  hookFills_.push_back(FillSlot(&PetHooks::connectPetTabTutorialCompleted, [](std::function<void()> a) {
    return OnCompleted(TutorialID::PetTab, std::move(a));
  }));
}
