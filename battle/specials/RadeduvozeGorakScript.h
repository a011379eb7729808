#pragma once
// The treasure monster: while its effect lasts, every ordinary monster is worth a treasure
// monster's gold and drops treasure coins (the gold readers ask IsEffectActive).
#include "battle/specials/SpecialGorakScript.h"

class RadeduvozeGorakScript : public SpecialGorakScript {
 public:
  MonsterClass AssociatedMonsterClass() const override { return MonsterClass::Radeduvoze; }
  MonsterType AssociatedMonsterType() const override { return MonsterType::Chest; }
  int MaxStackCount() const override { return 1; }
  int StageEffectLength() const override;
  bool CanSpawnGorak() const override;
  float GetSpawnChance() const override;
  void SkillTreeResetHandler() override;

 protected:
  void Awake() override;

 private:
  void ClearIfInactive();
};
