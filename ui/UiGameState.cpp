/*
 * Fills the quit slot during static initialisation; without a current engine, quitting does
 * nothing.
 */
#include "ui/UiGameState.h"

#include "platform/engine/Engine.h"

void UiGameState::RequestEngineQuit() {
  if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
}

namespace {
const bool kQuitFilled = [] {
  UiGameState::Get().quitApplication = UiGameState::RequestEngineQuit;
  return true;
}();
}  // namespace
