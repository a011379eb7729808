#pragma once
// Interface sounds: a sound in a group at a volume. The presentation's audio controller replaces
// the plain engine player.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct UiAudio : HookSlots<UiAudio> {
  SKYREND_SLOT(
      presentation, playSound,
      std::function<void(const std::string& sound, const std::string& group, float volume)>) =
      PlayWithEngineAudio;
  static void PlayWithEngineAudio(const std::string& sound, const std::string& group, float volume);
};
