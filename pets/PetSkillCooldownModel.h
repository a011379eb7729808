#pragma once
// The dual pet's cooldown counted in pet attacks: while the skill cools down, every pet attack
// the controller reports adds progress, and the cooldown ends when the progress reaches the
// skill's cooldown. The skill itself is held by the guided cooldown of the skills; this model
// keeps its own copy of the count under the same rules.
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "skills/active/ActiveSkillTypes.h"

class PetSkillCooldownModel final : public Singleton<PetSkillCooldownModel>,
                                    public ISavableGlobal {
 public:
  float CooldownAmount = 0;
  float CooldownProgress = 0;
  bool IsOnCooldown = false;
  bool IsPaused = false;
  platform::Event<> OnCooldownUpdateDelegate;
  platform::Event<> OnCooldownFinishDelegate;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  void Init();
  void StartCooldown(bool forceCooldown);
  void OnPetAttackHandler(float progress);
  void FinishCooldown();
  void StopCooldownProgress();
  float GetCooldownProgressPercentage() const;

  void SkillStatusChangedHandler(ActiveSkillID id, SkillStatus status);
  void ForceCooldownResetHandler(ActiveSkillID id);
  void PrestigeHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
