#pragma once
// The play scene's load chain: steps that the game controller runs once per load, in this
// order, and that each model joins itself from its own code. A step raised while a model is not
// yet made is missed, so models join when they are created (constructor or Awake).
#include <array>
#include <functional>
#include <string_view>

#include "platform/core/Event.h"

enum class LoadStep {
  // The save files are read (a new game when none could be), before server progress
  // downloaded ahead of the restart is applied over them.
  PreGameLoaded,
  // Every model holds its saved state; the account registers or syncs here.
  SaveFileLoaded,
  // The bonus engine holds every source's totals, so derived values can be computed.
  BonusModelLoaded,
  // The battle chooses its stage logic, which needs the loaded stage and bonuses.
  SetStageLogic,
  // The tournament bonuses are in; the player's mana, damage and critical values can be read.
  TournamentBonusLoaded,
  // The game is playable: intros, server initialisation, the first sync.
  GameLoaded,
};
inline constexpr std::array<std::string_view, 6> kLoadStepNames = {
    "PreGameLoaded",      "SaveFileLoaded",        "BonusModelLoaded",
    "SetStageLogic",      "TournamentBonusLoaded", "GameLoaded"};

namespace LoadChain {

[[nodiscard]] platform::Connection Join(LoadStep step, std::function<void()> handler);
platform::Event<>& Step(LoadStep step);
// Whether the step has run since the chain last started again.
bool Reached(LoadStep step);

// The game controller's side: marks the step reached and raises it.
void Raise(LoadStep step);
// A new load starts (the play scene is built again): no step is reached.
void Restart();

// The game is being reset before the loading scene comes back.
platform::Event<>& GameReset();
// The app came back from the background after this many seconds.
platform::Event<float>& GameResumed();

}  // namespace LoadChain
