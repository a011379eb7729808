#pragma once
// What the options store asks of the subsystems above the interface: the raid fight scene,
// background locking, the milestone widget and the audio controller. Each owner fills its slots
// while it lives; the defaults are the game without it. The pre-load stage is the load chain's.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/audio/Audio.h"
#include "platform/core/Event.h"

struct OptionsHooks : HookSlots<OptionsHooks> {
  using ConnectBool = std::function<platform::Connection(std::function<void(bool)>)>;

  // The raid model's fight-scene event: true when a fight scene is made, false when it goes.
  SKYREND_SLOT(raid, connectClanDungeonExistence, ConnectBool) = [](std::function<void(bool)>) {
    return platform::Connection();
  };
  // The background model: wait for the next boss defeat before locking, and apply the current
  // stage-transition option.
  SKYREND_SLOT(battle, markBackgroundWaitingForBossDefeat, std::function<void()>) = [] {};
  SKYREND_SLOT(battle, lockBackground, std::function<void()>) = [] {};
  // The milestone widget: shown or hidden.
  SKYREND_SLOT(achievements, setMilestoneHudState, std::function<void(bool isOn)>) = [](bool) {};
  // The audio controller's effects and music volumes, 0..1. Without it the engine's mixer
  // takes them directly.
  SKYREND_SLOT(presentation, setEffectsVolume, std::function<void(float)>) = [](float v) {
    platform::Audio::SetEffectsVolume(v);
  };
  SKYREND_SLOT(presentation, setMusicVolume, std::function<void(float)>) = [](float v) {
    platform::Audio::SetMusicVolume(v);
  };
  // Loaded volumes. An audio controller reads the option fields itself when it starts and
  // leaves this empty; without one the mixer would keep its start-up volume, so the loaded
  // volumes go to it here.
  SKYREND_SLOT(presentation, adoptLoadedVolumes,
               std::function<void(float effects, float music)>) = [](float effects, float music) {
    platform::Audio::SetEffectsVolume(effects);
    platform::Audio::SetMusicVolume(music);
  };
};
