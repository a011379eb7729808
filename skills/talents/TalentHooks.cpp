#include "skills/talents/TalentHooks.h"

#include <random>

#include "battle/stage/StageLogicController.h"
#include "player/bonus/BonusModel.h"
#include "skills/SkillHooks.h"

bool IsTalentUnlockedInTree(TalentID talent) {
  return SkillHooks::Get().isTalentUnlocked(EnumName(talent));
}

ZVDouble TalentBonus(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

bool TalentBonusHeld(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->GetBonus(type) != bonuses->GetBonusIdentity(type);
}

void TalentQueueAttack(const ZVDouble& damage, DamageType type, bool highPriority) {
  if (auto& queue = TalentHooks::Get().queueMonsterAttack) return queue(damage, type, highPriority);
  if (StageLogicController* stage = StageLogicController::instance()) {
    stage->QueueMonsterAttack(damage, type, highPriority);
  }
}

void TalentTryQueueAttack(const ZVDouble& damage, DamageType type, BonusType slashKind) {
  if (auto& queue = TalentHooks::Get().tryQueueMonsterAttack) return queue(damage, type, slashKind);
  if (StageLogicController* stage = StageLogicController::instance()) {
    stage->TryQueueMonsterAttack(damage, type, slashKind);
  }
}

float TalentUniform01() {
  if (auto& draw = TalentHooks::Get().uniform01) return draw();
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}
