/*
 * Supplies the mega bomb's limits and spawn chance to the base class, which holds its stacks;
 * nothing is posted or stored here. Unlike the Hayst and Kratos it asks for no stage or prestige.
 */
#include "battle/specials/MegaBombGorakScript.h"

#include "battle/specials/SpecialGorakHooks.h"
#include "server/ServerVarsModel.h"

int MegaBombGorakScript::MaxStackCount() const {
  return TruncateToInt(
      static_cast<double>(Bonus(BonusType::MegaBombMaxStacks, ServerVarsModel::megaBombBaseStacks)));
}

int MegaBombGorakScript::StageEffectLength() const {
  return FloorToInt(static_cast<double>(
      StackDurationMult() *
      static_cast<float>(ServerVarsModel::megaBombMonsterMaxStageEffectAmount)));
}

bool MegaBombGorakScript::CanSpawnGorak() const {
  // The comparison is strict, so with a limit of 3 it can still spawn at 2 stacks but not at 3.
  return !SpecialGorakHooks::Get().isMagnumOpusRunning() && NumOfStacks() < MaxStackCount();
}

float MegaBombGorakScript::GetSpawnChance() const {
  return static_cast<float>(
      Bonus(BonusType::MegaBombSpawnChance, ServerVarsModel::megaBombMonsterSpawnChance) *
      Bonus(BonusType::SpecialGorakSpawnChance, 1) * Bonus(BonusType::AllProbabilityBoost, 1));
}
