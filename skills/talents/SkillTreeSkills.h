#pragma once
// The talents that act on the battlefield, kept as one save entry and asked in one place whether
// a contract runs. Each talent keeps its own state; the registry finds the five when the play
// scene has made them, stores each one's dictionary under its talent's name and hands it back on
// load, so every talent is loaded exactly once (from an empty dictionary when the save has none
// for it). Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"

class SkillTreeSkills : public Singleton<SkillTreeSkills>, public ISavableGlobal {
 public:
  // One talent component as the registry sees it.
  struct SkillTreeSkill {
    TalentID talent = TalentID::None;
    std::function<SaveDict<ISavableGlobal>()> GetSaveDict;
    std::function<void(const SaveDict<ISavableGlobal>&)> LoadFromDict;
  };

  // The components found, in their fixed order.
  std::vector<SkillTreeSkill> skills;

  // The contracts' talents answer for themselves, so these hold with or without a registry.
  static bool IsForbiddenContractActive();
  static bool IsRoyalContractActive();
  static bool IsAnyContractActive();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 protected:
  void Awake() override;

 private:
  template <typename T>
  void AddNewSkill(const char* typeName);
};
