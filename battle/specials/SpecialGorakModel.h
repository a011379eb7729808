#pragma once
// The four special monster kinds in the order of their spawn rolls, their saved stacks, and the
// damage bonus that grows with the number of kinds whose effect is active.
#include <string_view>
#include <vector>

#include "battle/monsters/MonsterTypes.h"
#include "battle/specials/SpecialGorakScript.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class SpecialGorakModel : public Singleton<SpecialGorakModel>,
                          public ISavableGlobal,
                          public IServerSave {
 public:
  static constexpr std::string_view DAMAGE_PER_SPECIAL_GORAK_ACTIVE_BONUS_ID =
      "SpecialGorakModel.DamagePerSpecialGorakActive";

  SpecialGorakModel();

  // The kinds in roll order; the scene sets them.
  std::vector<platform::Handle<SpecialGorakScript>> specialMonsters;

  // The live kinds, in roll order.
  std::vector<SpecialGorakScript*> SpecialMonsters() const;
  // The first kind of the class; null when none matches.
  SpecialGorakScript* GetSpecialGorakScript(MonsterClass monsterClass) const;
  bool IsMonsterEffectActive(MonsterClass monsterClass) const;
  int GetNumActiveSpecialGoraks() const;
  // Posts AllDamage = (total of DamagePerSpecialGorakActive) to the power of the active kinds.
  void UpdateDamagePerActiveBonus();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  // The server keeps none of this.
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> hookFills_;
  std::vector<platform::Connection> connections_;
};
