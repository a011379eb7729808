/*
 * Decides when Kratos may spawn and turns its stack count into one damage bonus. The base class
 * keeps the stacks; after each change UpdateDamageBonus recomputes the factor from the current
 * count and posts it under a single id, so nothing is accumulated here. A defeat also lengthens
 * the running active skills, and a prestige removes the bonus.
 */
#include "battle/specials/KratosGorakScript.h"

#include <limits>

#include "battle/specials/SpecialGorakHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

std::string KratosGorakScript::BonusId() {
  return std::string(KratosBonusId) + std::string(ZVTool::GetEnumString(associatedBonusType));
}

int KratosGorakScript::MaxStackCount() const {
  // The bonus loses its fraction before the sum, so 2.9 adds 2 stacks. Adding in 64 bits keeps two
  // large counts from overflowing int.
  long long sum = static_cast<long long>(ServerVarsModel::kratosMonsterStackCount) +
                  TruncateToInt(static_cast<double>(Bonus(BonusType::KratosMonsterStacks, 0)));
  return TruncateToInt(static_cast<double>(sum));
}

int KratosGorakScript::StageEffectLength() const {
  return std::numeric_limits<int>::max();
}

bool KratosGorakScript::CanSpawnGorak() const {
  const int stage = GameFacts::Get().currentStage();
  // The season's highest stage gives a lower limit here, where for the Hayst it gives an upper
  // one. A share of 0.5 and a highest stage of 1001 give 500, so stage 501 is the first to pass
  // this test.
  const int above = TruncateToInt(
      static_cast<double>(ServerVarsModel::kratosMonsterMinimumSpawnStage) * SeasonalMaxStage());
  return ServerVarsModel::kratosMonsterMinimumStageRequirement < stage && above < stage &&
         GameFacts::Get().prestigeCount() > 0 && NumOfStacks() < MaxStackCount();
}

float KratosGorakScript::GetSpawnChance() const {
  return static_cast<float>((ZVDouble(ServerVarsModel::kratosMonsterSpawnChance) +
                             Bonus(BonusType::KratosMonsterSpawnChance, 0)) *
                            Bonus(BonusType::SpecialGorakSpawnChance, 1) *
                            Bonus(BonusType::AllProbabilityBoost, 1));
}

void KratosGorakScript::Awake() {
  SpecialGorakScript::Awake();
  // Also after a load and a trim: the factor follows the stacks whatever changed them.
  connections_.push_back(EffectEndChangedDelegate.Connect([this] { UpdateDamageBonus(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // UpdateDamageBonus reads this bonus and posts a different one, so its own post does not
      // pass this filter and call it again.
      if (type == BonusType::KratosMonsterBonusAmount) UpdateDamageBonus();
    }));
  }
  connections_.push_back(
      SpecialGorakHooks::Get().connectSkillTreeSkillChanged([this](std::string_view talent) {
        if (talent == "KratosSummon") UpdateDamageBonus();
      }));
}

void KratosGorakScript::PerformDefeatAction(int numberActivations) {
  // The base goes first so that the factor below is computed from the stacks as the defeat leaves
  // them.
  SpecialGorakScript::PerformDefeatAction(numberActivations);
  UpdateDamageBonus();
  float perDefeat = ServerVarsModel::kratosMonsterSpellDuration +
                    BonusF(BonusType::KratosSpellDurationEffect, 0);
  // The time follows the activations, not the stacks held: 5 seconds plus a bonus of 1, for 3
  // activations, adds 18 seconds. A total of zero or less is not passed on.
  float seconds = perDefeat * static_cast<float>(numberActivations);
  if (seconds > 0) SpecialGorakHooks::Get().increaseRunningActiveSkillTime(seconds);
}

void KratosGorakScript::PrestigeHandler() {
  SpecialGorakScript::PrestigeHandler();
  // The removal follows the base handler, so a bonus posted again by an effect change during that
  // handler is cleared too.
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(BonusId(), true);
}

void KratosGorakScript::UpdateDamageBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  // The server amount and the bonus total are multiplied first and the product is raised to the
  // stack count: 1.5 x 2 with 3 stacks gives 27. With no stacks the power is 1, which leaves
  // damage unchanged.
  ZVDouble base = ZVDouble(static_cast<double>(ServerVarsModel::kratosMonsterBonusAmount)) *
                  bonuses->GetBonus(BonusType::KratosMonsterBonusAmount);
  bonuses->ModifyBonus(associatedBonusType, ZVDouble::Pow(base, NumOfStacks()), BonusId(), true);
}
