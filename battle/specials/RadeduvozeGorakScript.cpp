/*
 * Sets the length, spawn condition and spawn chance of one special monster from bonuses and server
 * values, on top of what SpecialGorakScript does. It also drops queued effects when a talent
 * change or a skill tree reset leaves the effect inactive. Both paths end in ClearIfInactive.
 */
#include "battle/specials/RadeduvozeGorakScript.h"

#include "battle/specials/SpecialGorakHooks.h"
#include "foundation/GameFacts.h"
#include "server/ServerVarsModel.h"

// The bonus stages and the server's duration are added before the multiplier applies, and only the
// product is rounded down: 1.5 * (2 + 3) = 7.5 gives 7 stages.
int RadeduvozeGorakScript::StageEffectLength() const {
  return FloorToInt(static_cast<double>(
      StackDurationMult() * (BonusF(BonusType::RadeduvozeGoldStageAmount, 0) +
                             static_cast<float>(ServerVarsModel::radeduvozeGoldDuration))));
}

// With a maximum of one stack, none can spawn while one is held, nor before the first prestige.
bool RadeduvozeGorakScript::CanSpawnGorak() const {
  return NumOfStacks() < MaxStackCount() && GameFacts::Get().prestigeCount() > 0;
}

float RadeduvozeGorakScript::GetSpawnChance() const {
  return static_cast<float>(Bonus(BonusType::ChestChance, ServerVarsModel::radeduvozeChance) *
                            Bonus(BonusType::SpecialGorakSpawnChance, 1) *
                            Bonus(BonusType::AllProbabilityBoost, 1));
}

void RadeduvozeGorakScript::Awake() {
  SpecialGorakScript::Awake();
  connections_.push_back(
      SpecialGorakHooks::Get().connectSkillTreeSkillChanged([this](std::string_view talent) {
        if (talent == "ChestGold") ClearIfInactive();
      }));
}

void RadeduvozeGorakScript::SkillTreeResetHandler() {
  SpecialGorakScript::SkillTreeResetHandler();
  ClearIfInactive();
}

// An effect that is still active keeps its queue, so a change that leaves it running costs the
// player nothing.
void RadeduvozeGorakScript::ClearIfInactive() {
  if (!IsEffectActive()) ClearEffectsQueue();
}
