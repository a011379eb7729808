#pragma once
// Cooldowns that count events instead of seconds: the golden missile waits for gold-gun shots,
// the dual pet for pet attacks. One ActiveSkillGuidedCooldown per such skill; the owners of
// the events call IncreaseCooldownProgress.
#include <memory>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "skills/active/ActiveSkillTypes.h"

class ActiveSkillGuidedCooldown {
 public:
  explicit ActiveSkillGuidedCooldown(ActiveSkillID id) : activeSkillID(id) {}

  float CooldownAmount = 0;
  float CooldownProgress = 0;
  bool IsOnCooldown = false;
  bool IsPaused = false;
  platform::Event<ActiveSkillID> OnCooldownUpdateDelegate;
  platform::Event<ActiveSkillID> OnCooldownFinishDelegate;

  void Init();
  void UpdateCooldownAmount();
  void StartCooldown(bool forceCooldown);
  void IncreaseCooldownProgress(float progress);
  void FinishCooldown();
  void StopCooldownProgress();
  float GetCooldownProgressPercentage() const;

  // The model's reactions, one per event it hears.
  void OnSkillStatusChanged(ActiveSkillID id, SkillStatus status);
  void OnForceCooldownReset(ActiveSkillID id);
  void OnPrestige();

  void Save(SaveDict<ISavableGlobal>& dict) const;
  void Load(const SaveDict<ISavableGlobal>& dict);

  const ActiveSkillID activeSkillID;
  // Set once the save has been read in this run: the saved state then wins over the record's
  // status, whichever of the two models loads first.
  bool loadedFromSave = false;
};

class GuidedCooldownModel : public Singleton<GuidedCooldownModel>, public ISavableGlobal {
 public:
  // Sets up one cooldown per skill that counts events.
  GuidedCooldownModel();
  ~GuidedCooldownModel() override;

  std::vector<std::unique_ptr<ActiveSkillGuidedCooldown>> guidedActiveSkillCooldowns;

  ActiveSkillGuidedCooldown* GetGuidedCooldown(ActiveSkillID id) const;
  bool IsGuidedCooldown(ActiveSkillID id) const { return GetGuidedCooldown(id) != nullptr; }
  void SetAllCooldownIsPaused(bool paused);
  void Init();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  // The skills whose cooldowns count events, model or not.
  static bool HasGuidedCooldown(ActiveSkillID id) {
    return id == ActiveSkillID::GoldenMissile || id == ActiveSkillID::DualPet;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
