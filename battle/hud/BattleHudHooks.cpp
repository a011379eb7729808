/*
 * Connects the battle HUD's hook slots to the stage controller, monster controller and boss timer.
 * The slots are assigned once, during static initialisation, while the lambdas look up their owner
 * on each call. Event slots pass the HUD's handler on and return the connection, or an empty one
 * without an owner. The equipment and tournament slots are not assigned here.
 */
#include "battle/hud/BattleHudHooks.h"

#include <type_traits>

#include "battle/monsters/MonsterController.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "server/ServerVarsModel.h"

namespace {
StageLogicController* Stage() {
  return StageLogicController::instance();
}
// Connects to one of the controller's events, or to nothing while there is no battle.
template <typename... Args>
platform::Connection ConnectStage(platform::Event<Args...> StageLogicController::*event,
                                  std::type_identity_t<std::function<void(Args...)>> handler) {
  // An empty connection is not retried: a handler offered before the battle exists stays
  // unconnected until its owner connects again.
  StageLogicController* stage = Stage();
  return stage ? (stage->*event).Connect(std::move(handler)) : platform::Connection();
}

// The battle's own parts answer the HUD for the whole process; each asks for its part's
// current instance, so a missing part answers like the default.
const bool kFilled = [] {
  BattleHudHooks& hooks = BattleHudHooks::Get();
  hooks.connectStageChanged = [](std::function<void(StageType)> handler) {
    // type_identity_t keeps the handler out of template deduction, so the argument types come from
    // the event member alone.
    return ConnectStage(&StageLogicController::StageChangedDelegate, std::move(handler));
  };
  hooks.enemyKillCount = [] { return Stage() ? Stage()->enemyKillCount : 0; };
  hooks.monsterCountPerStage = [] {
    // Falls back to the base wave size, the same answer as the slot's default, so the HUD does not
    // see a wave of zero.
    return Stage() ? Stage()->GetMonsterCountPerStage() : ServerVarsModel::monsterCountBase;
  };
  hooks.connectEnemyCountChanged = [](std::function<void(int)> handler) {
    return ConnectStage(&StageLogicController::EnemyCountChangedDelegate, std::move(handler));
  };
  hooks.connectMonsterSpawn = [](std::function<void()> handler) {
    // The event carries a MonsterInfo that the HUD's handler does not take, so a small lambda
    // drops it. The handler is moved into that lambda, which keeps it alive as long as the
    // connection's callback.
    return ConnectStage<const MonsterInfo&>(
        &StageLogicController::MonsterSpawnDelegate,
        [handler = std::move(handler)](const MonsterInfo&) { handler(); });
  };
  hooks.connectDamageDealtToMonster = [](std::function<void(const ZVDouble&, DamageType)> handler) {
    return ConnectStage(&StageLogicController::DamageDealtToMonsterDelegate, std::move(handler));
  };
  hooks.connectCurrentMonsterHPModified = [](std::function<void()> handler) {
    return ConnectStage<const MonsterInfo&>(
        &StageLogicController::CurrentMonsterHPModifiedDelegate,
        [handler = std::move(handler)](const MonsterInfo&) { handler(); });
  };
  hooks.connectMonsterStunned = [](std::function<void(bool)> handler) {
    // Stuns come from the monster controller, which can be absent independently of the stage, so
    // it gets its own null check.
    MonsterController* monsters = MonsterController::instance();
    return monsters ? monsters->MonsterStunnedDelegate.Connect(std::move(handler))
                    : platform::Connection();
  };
  hooks.connectBossTimerStarted = [](std::function<void()> handler) {
    // The timer is looked up at connect time, so the connection belongs to the timer that exists
    // then and does not move to a later one.
    BossTimerScript* timer = BossTimerScript::instance();
    return timer ? timer->BossTimerStarted.Connect(std::move(handler)) : platform::Connection();
  };
  hooks.connectBossTimerEnded = [](std::function<void()> handler) {
    BossTimerScript* timer = BossTimerScript::instance();
    return timer ? timer->BossTimerEnded.Connect(std::move(handler)) : platform::Connection();
  };
  return true;
}();

}  // namespace
