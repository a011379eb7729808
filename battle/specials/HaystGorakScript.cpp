/*
 * Decides when the Hayst may spawn and keeps three bonuses in step with its effect. Stacks and the
 * effect's end are kept by the base class, whose change event leads to UpdateEffect, as do a
 * defeat, a change of either source bonus and one skill tree talent. UpdateEffect posts or removes
 * all three bonuses together under ids from BonusId.
 */
#include "battle/specials/HaystGorakScript.h"

#include "battle/specials/SpecialGorakHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

// Posting and removing must build the same id, since the id is all that RemoveBonus gets to find
// an entry.
std::string HaystGorakScript::BonusId(BonusType type) {
  return std::string(HaystBonusId) + std::string(ZVTool::GetEnumString(type));
}

int HaystGorakScript::StageEffectLength() const {
  // The scaled duration is rounded down to whole stages: 15 stages at a multiplier of 1.5 make
  // 22.5, so 22.
  return FloorToInt(static_cast<double>(
      StackDurationMult() * static_cast<float>(ServerVarsModel::haystMonsterEffectDuration)));
}

bool HaystGorakScript::CanSpawnGorak() const {
  const int stage = GameFacts::Get().currentStage();
  const int below = TruncateToInt(
      static_cast<double>(ServerVarsModel::haystMonsterMaximumSpawnStage) * SeasonalMaxStage());
  // Both stage limits are exclusive: with a minimum of 100 and an upper limit of 500 it spawns on
  // stages 101 to 499. As the stack limit is 1, none spawns while a stack is held.
  return ServerVarsModel::haystMonsterMinimumStageRequirement < stage && stage < below &&
         NumOfStacks() < MaxStackCount() && GameFacts::Get().prestigeCount() > 0;
}

float HaystGorakScript::GetSpawnChance() const {
  // The Hayst's own bonus is added to the base before the multipliers apply: (0.01 + 0.01) x 1.5 x
  // 2 gives 0.06. The result is not capped at 1 here.
  return static_cast<float>((ZVDouble(ServerVarsModel::haystMonsterSpawnChance) +
                             Bonus(BonusType::HaystMonsterSpawnChance, 0)) *
                            Bonus(BonusType::SpecialGorakSpawnChance, 1) *
                            Bonus(BonusType::AllProbabilityBoost, 1));
}

void HaystGorakScript::Awake() {
  SpecialGorakScript::Awake();
  connections_.push_back(EffectEndChangedDelegate.Connect([this] { UpdateEffect(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // Only the two source bonuses are listened for, not the three that UpdateEffect posts;
      // otherwise a post reported through this event would call UpdateEffect again.
      if (type == BonusType::AllProbabilityBoostDuringHayst ||
          type == BonusType::AllGoldDuringHayst) {
        UpdateEffect();
      }
    }));
  }
  connections_.push_back(
      SpecialGorakHooks::Get().connectSkillTreeSkillChanged([this](std::string_view talent) {
        if (talent == "LoadedDice") UpdateEffect();
      }));
}

void HaystGorakScript::PerformDefeatAction(int numberActivations) {
  // The event of the base already posts the effect; the explicit update keeps the order the
  // defeat asks for even with nobody else listening.
  SpecialGorakScript::PerformDefeatAction(numberActivations);
  UpdateEffect();
}

void HaystGorakScript::UpdateEffect() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  if (!IsEffectActive()) {
    RemoveEffect();
    return;
  }
  // The server value is the increase alone, so 1 is added to make the whole factor: an amount of 2
  // is posted as 3.
  bonuses->ModifyBonus(associatedBonusType,
                       ZVDouble(static_cast<double>(ServerVarsModel::haystMonsterBonusAmount + 1)),
                       BonusId(associatedBonusType), true);
  // The boost's current total is copied into the general probability bonus, but filed under the
  // source type's id. The copy does not follow the source by itself, which is why Awake listens
  // for its changes.
  bonuses->ModifyBonus(BonusType::AllProbabilityBoost,
                       bonuses->GetBonus(BonusType::AllProbabilityBoostDuringHayst),
                       BonusId(BonusType::AllProbabilityBoostDuringHayst), true);
  bonuses->ModifyBonus(BonusType::GoldAll, bonuses->GetBonus(BonusType::AllGoldDuringHayst),
                       BonusId(BonusType::AllGoldDuringHayst), true);
}

void HaystGorakScript::RemoveEffect() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  bonuses->RemoveBonus(BonusId(associatedBonusType), true);
  bonuses->RemoveBonus(BonusId(BonusType::AllProbabilityBoostDuringHayst), true);
  bonuses->RemoveBonus(BonusId(BonusType::AllGoldDuringHayst), true);
}
