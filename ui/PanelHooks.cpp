/*
 * Holds the one shared hook table and the engine-backed defaults for its sound and quit slots.
 */
#include "ui/PanelHooks.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

PanelHooks& PanelHooks::Get() {
  static PanelHooks hooks;
  return hooks;
}

// The unnamed group argument is ignored here.
void PanelHooks::PlayWithEngineAudio(const std::string& sound, const std::string&, float volume) {
  platform::Audio::PlaySound(sound, volume);
}

void PanelHooks::RequestEngineQuit() {
  // With no current engine, the request is dropped.
  if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
}
