#pragma once
// While its effect lasts the companions attack faster and the Hayst's own probability and gold
// boosts apply.
#include <string_view>

#include "battle/specials/SpecialGorakScript.h"

class HaystGorakScript : public SpecialGorakScript {
 public:
  static constexpr std::string_view HaystBonusId = "Hayst.";
  static constexpr BonusType associatedBonusType = BonusType::CompanionAttackRate;

  MonsterClass AssociatedMonsterClass() const override { return MonsterClass::Hayst; }
  MonsterType AssociatedMonsterType() const override { return MonsterType::Hayst; }
  int MaxStackCount() const override { return 1; }
  int StageEffectLength() const override;
  bool CanSpawnGorak() const override;
  float GetSpawnChance() const override;
  void PerformDefeatAction(int numberActivations) override;

  // Posts the three bonuses while the effect is active, removes them otherwise.
  void UpdateEffect();
  void RemoveEffect();
  static std::string BonusId(BonusType type);

 protected:
  void Awake() override;
};
