#pragma once
// Interface sounds: a sound in a group at a volume. The audio controller replaces the plain
// engine player.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct UiAudio : HookSlots<UiAudio> {
  std::function<void(const std::string& sound, const std::string& group, float volume)> playSound =
      PlayWithEngineAudio;
  static void PlayWithEngineAudio(const std::string& sound, const std::string& group, float volume);
};
