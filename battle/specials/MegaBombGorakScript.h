#pragma once
// While its effect lasts the stage logic shrinks the waves by a factor per stack.
#include "battle/specials/SpecialGorakScript.h"

class MegaBombGorakScript : public SpecialGorakScript {
 public:
  MonsterClass AssociatedMonsterClass() const override { return MonsterClass::MegaBomb; }
  MonsterType AssociatedMonsterType() const override { return MonsterType::MegaBomb; }
  int MaxStackCount() const override;
  int StageEffectLength() const override;
  bool CanSpawnGorak() const override;
  float GetSpawnChance() const override;
};
