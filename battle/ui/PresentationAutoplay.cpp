/*
 * Adds a piece of JSON text with three presentation counters to the scripted player's results. The
 * entry carries a callback, so the counters are read when it is called, not when the list is
 * built.
 */
#include "battle/ui/PresentationAutoplay.h"

#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "presentation/MainCamera.h"
#include "presentation/audio/AudioController.h"

SKYREND_SCRIPTED_STRATEGY(PresentationAutoplay);

// The callback captures this, so the strategy must outlive the returned entries.
std::vector<ScriptedStrategy::Fields> PresentationAutoplay::ResultFields() const {
  return {
      {1400, "presentation", [this] { return PresentationFields(); }},
  };
}

std::string PresentationAutoplay::PresentationFields() const {
  const AudioController* audio = AudioController::instance();
  const MainCamera* camera = MainCamera::instance();
  const PlayerController* sword = PlayerController::instance();
  const PlayerAnimationStateHandler* states = sword ? sword->stateHandler : nullptr;
  // An absent object counts as 0, so the keys stay the same; the closing comma needs another field
  // after it.
  return "\"soundsPlayed\":" + std::to_string(audio ? audio->soundsPlayed() : 0) +
         ",\"cameraShakes\":" + std::to_string(camera ? camera->shakesStarted() : 0) +
         ",\"swordMasterClips\":" + std::to_string(states ? states->clipsPlayed() : 0) + ",";
}
