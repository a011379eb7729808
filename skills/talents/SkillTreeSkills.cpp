/*
 * Awake turns each talent singleton into an entry with two callbacks, and saving and loading walk
 * those entries without knowing the component types. The scene order places this component after
 * the five talents, because one that is absent during Awake is logged and left out of both walks.
 * The contract queries bypass the list and read the contract singletons directly.
 */
#include "skills/talents/SkillTreeSkills.h"

#include "foundation/EnumNames.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/TwilightFairyController.h"
#include "skills/talents/UltraDagger.h"

// Finds the five battlefield talents once they all exist.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("Cloaking", "ForbiddenContract", "RoyalContract",
                                          "TwilightFairyController", "UltraDagger"),
                        SkillTreeSkills);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SkillTreeSkills);

namespace {

// A contract that does not exist counts as inactive, so the queries can be asked before the scene
// has made the talents.
bool IsActive(const ContractTalent* contract) {
  return contract != nullptr && contract->CurrentState == ContractState::Active;
}

// What the registry keeps of a talent: its name, and how its state is written and read back.
template <typename T>
SkillTreeSkills::SkillTreeSkill Entry(T* component) {
  // The callbacks keep a handle and test it at each call: once the talent is destroyed, saving
  // yields an empty dictionary and loading does nothing.
  platform::Handle<T> handle(component);
  SkillTreeSkills::SkillTreeSkill skill;
  skill.talent = component->GetTalentID();
  // The choice is made at compile time, so a talent outside these kinds needs no GetSaveDict or
  // LoadFromDict of its own.
  if constexpr (std::is_base_of_v<ContractTalent, T> || std::is_same_v<T, UltraDagger>) {
    skill.GetSaveDict = [handle] {
      T* c = handle.Get();
      return c ? c->GetSaveDict() : SaveDict<ISavableGlobal>();
    };
    skill.LoadFromDict = [handle](const SaveDict<ISavableGlobal>& dict) {
      if (T* c = handle.Get()) c->LoadFromDict(dict);
    };
  } else {
    // Nothing of its own to keep.
    skill.GetSaveDict = [] { return SaveDict<ISavableGlobal>(); };
    // Both callbacks are set even here, since the save and load loops call them untested and an
    // empty std::function throws.
    skill.LoadFromDict = [](const SaveDict<ISavableGlobal>&) {};
  }
  return skill;
}

}  // namespace

template <typename T>
void SkillTreeSkills::AddNewSkill(const char* typeName) {
  T* component = T::instance();
  if (component == nullptr) {
    platform::LogError("SkillTreeSkills", std::string("No skill component of type ") + typeName +
                                              " found on SkillTreeSkills object.");
    return;
  }
  skills.push_back(Entry(component));
}

void SkillTreeSkills::Awake() {
  // Starting from an empty list keeps one entry per talent; a second entry would load the same
  // talent twice.
  skills.clear();
  AddNewSkill<ForbiddenContract>("ForbiddenContract");
  AddNewSkill<Cloaking>("Cloaking");
  AddNewSkill<UltraDagger>("UltraDagger");
  AddNewSkill<RoyalContract>("RoyalContract");
  AddNewSkill<TwilightFairyController>("TwilightFairyController");
}

bool SkillTreeSkills::IsForbiddenContractActive() {
  return IsActive(ForbiddenContract::instance());
}

bool SkillTreeSkills::IsRoyalContractActive() {
  return IsActive(RoyalContract::instance());
}

bool SkillTreeSkills::IsAnyContractActive() {
  return IsForbiddenContractActive() || IsRoyalContractActive();
}

void SkillTreeSkills::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  for (const SkillTreeSkill& skill : skills) {
    if (skill.talent == TalentID::None) continue;
    const std::string name(EnumName(skill.talent));
    // The name is the key in the save, so an entry without one is skipped here and in the load
    // alike. Renaming a TalentID value would orphan its saved state.
    if (name.empty()) continue;
    writeToThis.Set(name, skill.GetSaveDict().AsJson());
  }
}

void SkillTreeSkills::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  for (const SkillTreeSkill& skill : skills) {
    if (skill.talent == TalentID::None) continue;
    const std::string name(EnumName(skill.talent));
    const platform::Json& all = readFromThis.AsJson();
    const auto found = all.find(name);
    // A stored object goes to its talent as it is. A missing key gives the talent an empty
    // dictionary silently, while a value of another kind, such as the number 5, is logged first
    // and then treated the same way.
    if (found != all.end() && found->is_object()) {
      skill.LoadFromDict(SaveDict<ISavableGlobal>(*found));
    } else {
      if (found != all.end()) {
        platform::LogError("SkillTreeSkills", "The saved state of " + name +
                                                  " is not a dictionary; it starts afresh.");
      }
      skill.LoadFromDict(SaveDict<ISavableGlobal>());
    }
  }
}
