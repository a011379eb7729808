#pragma once
// What the options store asks of the subsystems above the interface: the load chain's pre-load
// stage, the raid fight scene, background locking, the milestone widget and the audio
// controller. Each owner fills its slots while it lives; the defaults are the game without it.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/audio/Audio.h"
#include "platform/core/Event.h"

struct OptionsHooks : HookSlots<OptionsHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  using ConnectBool = std::function<platform::Connection(std::function<void(bool)>)>;

  // The game controller's pre-load stage.
  Connect connectPreGameLoaded = [](std::function<void()>) { return platform::Connection(); };
  // The raid model's fight-scene event: true when a fight scene is made, false when it goes.
  ConnectBool connectClanDungeonExistence = [](std::function<void(bool)>) {
    return platform::Connection();
  };
  // The player model: whether a prestige has unlocked background locking.
  std::function<bool()> hasUnlockedBackgroundLocking = [] { return false; };
  // The background model: wait for the next boss defeat before locking, and apply the current
  // stage-transition option.
  std::function<void()> markBackgroundWaitingForBossDefeat = [] {};
  std::function<void()> lockBackground = [] {};
  // The milestone widget: shown or hidden.
  std::function<void(bool isOn)> setMilestoneHudState = [](bool) {};
  // The audio controller's effects and music volumes, 0..1. Without it the engine's mixer
  // takes them directly.
  std::function<void(float)> setEffectsVolume = [](float v) {
    platform::Audio::SetEffectsVolume(v);
  };
  std::function<void(float)> setMusicVolume = [](float v) { platform::Audio::SetMusicVolume(v); };
  // Loaded volumes. An audio controller reads the option fields itself when it starts and
  // leaves this empty; without one the mixer would keep its start-up volume, so the loaded
  // volumes go to it here.
  std::function<void(float effects, float music)> adoptLoadedVolumes = [](float effects,
                                                                          float music) {
    platform::Audio::SetEffectsVolume(effects);
    platform::Audio::SetMusicVolume(music);
  };
};
