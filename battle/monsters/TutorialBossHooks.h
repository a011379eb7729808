#pragma once
// What the pet introduction's boss asks of the subsystems above the battle: the introduction
// screen and the pet (pets), the reveal of the pet it gives (rewards) and the sword master's
// tutorial pose (tutorials), and of the stage beside it, its boss button. Without pets there is
// no screen and the boss comes at once; without the reveals the sequence goes straight on.
#include <functional>

#include "foundation/HookSlots.h"

struct TutorialBossHooks : HookSlots<TutorialBossHooks> {
  using Action = std::function<void()>;

  // Opens the pet introduction screen ("Prefabs/PetIntroPanel"); `onComplete` runs when the
  // player ends it.
  SKYREND_SLOT(pets, createPetIntroPanel, std::function<void(Action onComplete)>) =
      [](Action onComplete) {
        if (onComplete) onComplete();
      };
  // The pet leaves the battlefield while the boss dies, and comes back as the active visible pet,
  // standing idle.
  SKYREND_SLOT(pets, hidePet, Action) = [] {};
  SKYREND_SLOT(pets, restorePet, Action) = [] {};
  // Reveals the first pet (one level, a first unlock); `onShown` runs when its effect has played.
  SKYREND_SLOT(rewards, showTutorialPetReward, std::function<void(Action onShown)>) =
      [](Action onShown) {
        if (onShown) onShown();
      };
  // The boss button leaves the screen while the boss dies (the stage's button, above the
  // monsters).
  SKYREND_SLOT(battle, hideBossButton, Action) = [] {};
  // Drops whatever pose a tutorial put the sword master in.
  SKYREND_SLOT(tutorials, clearTutorialAnimationState, Action) = [] {};
};
