#include "ui/PanelHooks.h"

#include "platform/audio/Audio.h"

PanelHooks& PanelHooks::Get() {
  static PanelHooks hooks;
  return hooks;
}

void PanelHooks::PlayWithEngineAudio(const std::string& sound, const std::string&, float volume) {
  platform::Audio::PlaySound(sound, volume);
}
