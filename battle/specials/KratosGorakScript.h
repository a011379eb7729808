#pragma once
// Its stacks never run out during a run: each one multiplies all damage, and each defeat also
// lengthens the running active skills.
#include <string_view>

#include "battle/specials/SpecialGorakScript.h"

class KratosGorakScript : public SpecialGorakScript {
 public:
  static constexpr std::string_view KratosBonusId = "Kratos.";
  static constexpr BonusType associatedBonusType = BonusType::AllDamage;

  MonsterClass AssociatedMonsterClass() const override { return MonsterClass::Kratos; }
  MonsterType AssociatedMonsterType() const override { return MonsterType::Kratos; }
  int MaxStackCount() const override;
  int StageEffectLength() const override;
  bool CanSpawnGorak() const override;
  float GetSpawnChance() const override;
  void PerformDefeatAction(int numberActivations) override;
  void PrestigeHandler() override;

  // Posts AllDamage = (base x bonus) to the power of the stacks; no stacks removes it.
  void UpdateDamageBonus();
  static std::string BonusId();

 protected:
  void Awake() override;
};
