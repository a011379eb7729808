#pragma once
// Mana: its cap and regeneration from the bonuses, the timer, and the operations that add and
// spend it. Part of the player model, which owns it and saves it. Main thread only.
#include <string>

#include "platform/core/Event.h"

class PlayerModel;

class PlayerMana {
 public:
  explicit PlayerMana(PlayerModel& player) : player_(player) {}
  PlayerMana(const PlayerMana&) = delete;
  PlayerMana& operator=(const PlayerMana&) = delete;

  void RefreshManaCap();
  void RefreshManaRegen();
  void RunManaTimer();
  void RunManaTimer(float timeElapsed);
  void AddMana(float amount);
  bool UseMana(float amount);
  void RefillMana();
  void SetCurrentMana(float amount);
  bool CheckEnoughMana(float amount) const { return amount <= currentMana; }
  void AddManaStrips();
  void AddManaStrips(float amount);
  void TryManaSteal();
  void TryManaDelegate(float previousMana);
  float GetCurrentManaFloor() const;
  std::string GetManaString() const;
  // A skill reaching level 1 grows the cap and pays its unlock mana.
  void SkillLevelChangedHandler(int skillId, int newLevel);

  platform::Event<float, float> ManaChangedDelegate;
  platform::Event<float> ManaCapChangedDelegate;
  platform::Event<float> ManaRegenChangedDelegate;

  float currentMana = 0, currentManaCap = 0, currentManaRegen = 0;
  float manaTimerUpdateTime = 1;
  float lastManaUpdateTime = 0;

 private:
  PlayerModel& player_;
};
