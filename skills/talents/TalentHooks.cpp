/*
 * Carries the talents' attacks and random draws through the TalentHooks slots, which are filled
 * during static initialisation with functions that reach the stage logic controller and the shared
 * generator. The wrappers look at the slot on each call, so a replacement takes effect at once,
 * and an empty slot falls back to the same functions. The bonus and unlock queries also read their
 * source each time and store nothing.
 */
#include "skills/talents/TalentHooks.h"

#include <random>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolCollections.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

// Without a QTEController the caller gets an empty connection and nothing tries again later, so
// connect once the controller exists. The stage is compared at each event, not on connecting: with
// a start stage of 50, an event at 49 is dropped and one at 50 reaches the handler.
platform::Connection TalentHooks::ConnectBattleFairyQTEReady(Action handler) {
  QTEController* qte = QTEController::instance();
  if (qte == nullptr) return {};
  return qte->OnQTEReady.Connect([handler = std::move(handler)](QTEType type) {
    if (type != QTEType::Fairy) return;
    PlayerModel* player = PlayerModel::instance();
    if (player && player->GetMaxStageReached() >= ServerVarsModel::fairyStartStage) handler();
  });
}

bool IsTalentUnlockedInTree(TalentID talent) {
  return GameFacts::Get().isTalentUnlocked(EnumName(talent));
}

// The 0 is not neutral in a product, so a caller that multiplies must first check that the
// BonusModel exists, as TalentDamageMultiplier does.
ZVDouble TalentBonus(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

bool TalentBonusHeld(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  // Compared with the identity and not with 0: for a type whose identity is 1, a total of 1 is not
  // held and 1.5 is.
  return bonuses && bonuses->GetBonus(type) != bonuses->GetBonusIdentity(type);
}

namespace {

// With no stage controller the attack is dropped, not kept for later.
void StageQueueAttack(const ZVDouble& damage, DamageType type, bool highPriority) {
  if (StageLogicController* stage = StageLogicController::instance()) {
    stage->QueueMonsterAttack(damage, type, highPriority);
  }
}

void StageTryQueueAttack(const ZVDouble& damage, DamageType type, BonusType slashKind) {
  if (StageLogicController* stage = StageLogicController::instance()) {
    stage->TryQueueMonsterAttack(damage, type, slashKind);
  }
}

void StageQueueDaggerAttack(const ZVDouble& damage, DamageType type,
                            const UltraDaggerSplashData& data) {
  if (StageLogicController* stage = StageLogicController::instance()) {
    stage->QueueMonsterAttack(damage, type, true, data);
  }
}

// The shared sequence, so a seeded run repeats its talents' rolls.
float GeneratorUniform01() {
  // Each draw advances the shared generator, so adding or removing one shifts the later rolls of
  // whatever else uses it.
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

// The constant exists to run this lambda before main. The two slots not set here, for the fairies
// and the achievements, keep their defaults from the header.
const bool kTalentSlots = [] {
  TalentHooks& hooks = TalentHooks::Get();
  hooks.queueMonsterAttack = StageQueueAttack;
  hooks.tryQueueMonsterAttack = StageTryQueueAttack;
  hooks.queueDaggerAttack = StageQueueDaggerAttack;
  hooks.uniform01 = GeneratorUniform01;
  return true;
}();

}  // namespace

// A test that puts the defaults back (empty slots) still reaches the stage logic.
void TalentQueueAttack(const ZVDouble& damage, DamageType type, bool highPriority) {
  // The reference avoids copying the std::function, and the condition is false for an empty slot,
  // which would throw if called.
  if (auto& queue = TalentHooks::Get().queueMonsterAttack) return queue(damage, type, highPriority);
  StageQueueAttack(damage, type, highPriority);
}

void TalentTryQueueAttack(const ZVDouble& damage, DamageType type, BonusType slashKind) {
  if (auto& queue = TalentHooks::Get().tryQueueMonsterAttack) return queue(damage, type, slashKind);
  StageTryQueueAttack(damage, type, slashKind);
}

void TalentQueueDaggerAttack(const ZVDouble& damage, DamageType type,
                             const UltraDaggerSplashData& data) {
  if (auto& queue = TalentHooks::Get().queueDaggerAttack) return queue(damage, type, data);
  StageQueueDaggerAttack(damage, type, data);
}

float TalentUniform01() {
  if (auto& draw = TalentHooks::Get().uniform01) return draw();
  return GeneratorUniform01();
}
