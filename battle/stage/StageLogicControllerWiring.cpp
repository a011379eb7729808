// What the stage logic controller answers for the battle's other parts and for the player's
// screens: the sword master's hits go through the current stage logic, and the screens read the
// stage, the wave and the skip counts. Filled from the controller's constructor, so parts made
// earlier in the scene find them in their own Awake.
#include <random>

#include "battle/drops/DropsHooks.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/ZVToolCollections.h"
#include "player/bonus/BonusHooks.h"
#include "player/screens/PlayerScreensHooks.h"

namespace {

// Fills the slots that the sword master, the pickups, the bonuses and the screens call, so they
// reach the stage logic without holding it. The lambdas capture no controller: they look up the
// instance at each call, so a call made while there is none gets a neutral answer such as an empty
// connection, zero or no action. Subscriptions pass through small wrappers that turn the event's
// arguments into the form the listener expects, and damage types cross to the screens as plain
// integers.
StageLogicController* Controller() {
  return StageLogicController::instance();
}

}  // namespace

// What FillSlot returns is kept in hookFills_, and a slot added here must be stored the same way.
// A second call would append a second set of fills on top of the first.
void StageLogicController::FillBattleSlots() {
  using PCH = PlayerControllerHooks;
  // The result of AttackMonster is dropped, so the sword master is not told when a hit is refused,
  // for instance on a dying monster.
  hookFills_.push_back(FillSlot(&PCH::attackMonster, [](const ZVDouble& damage, DamageType type) {
    StageLogicController* c = Controller();
    // One null check covers two cases: no controller, and a controller whose current mode has no
    // logic. Both go on to the monster model.
    if (StageLogic* logic = c ? c->currentStageLogic() : nullptr) {
      logic->AttackMonster(damage, type);
    } else if (MonsterModel* monsters = MonsterModel::instance()) {
      // This path goes straight to the monster model and bypasses the logic's AttackMonster with
      // its refusals.
      monsters->DealDamage(damage, type);
    }
  }));
  // Unlike the direct attack there is no fallback to the monster model: without a controller the
  // queued attack is dropped.
  hookFills_.push_back(FillSlot(&PCH::queueMonsterAttack,
                                [](const ZVDouble& damage, DamageType type, bool highPriority) {
                                  if (StageLogicController* c = Controller()) {
                                    c->QueueMonsterAttack(damage, type, highPriority);
                                  }
                                }));
  hookFills_.push_back(FillSlot(&PCH::tryQueueMonsterAttack,
                                [](const ZVDouble& damage, DamageType type, BonusType slash) {
                                  if (StageLogicController* c = Controller()) {
                                    c->TryQueueMonsterAttack(damage, type, slash);
                                  }
                                }));
  // The event hands out a reference and the listener takes a pointer, so the wrapper passes the
  // address. A listener on this slot therefore never sees null.
  hookFills_.push_back(FillSlot(&PCH::connectMonsterSpawn,
                                [](std::function<void(const MonsterInfo*)> handler) {
                                  StageLogicController* c = Controller();
                                  // The handler is discarded here, not remembered: a listener that
                                  // subscribes before the controller exists has to subscribe again
                                  // later.
                                  if (!c) return platform::Connection();
                                  return c->MonsterSpawnDelegate.Connect(
                                      [handler = std::move(handler)](const MonsterInfo& m) {
                                        handler(&m);
                                      });
                                }));
  hookFills_.push_back(FillSlot(&PCH::connectMonsterDeathMoment,
                                [](std::function<void(const MonsterInfo*)> handler) {
                                  StageLogicController* c = Controller();
                                  if (!c) return platform::Connection();
                                  return c->MonsterDeathMomentDelegate.Connect(
                                      [handler = std::move(handler)](const MonsterInfo& m) {
                                        handler(&m);
                                      });
                                }));
  // One generator for the whole battle, so a seeded run repeats.
  hookFills_.push_back(FillSlot(&PCH::uniform01, [] {
    // The distribution is built anew for each call, so the sequence lives in the shared generator
    // alone. The coin counts and the splash checks draw from it too, so an added or removed call
    // shifts their later rolls in a seeded run.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
  }));

  // The pickups follow the battle: coins and mana leave a dying monster and chests pay out.
  hookFills_.push_back(FillSlot(&DropsHooks::connectMonsterDeathMoment, [](std::function<void()> h) {
    StageLogicController* c = Controller();
    if (!c) return platform::Connection();
    return c->MonsterDeathMomentDelegate.Connect([h = std::move(h)](const MonsterInfo&) { h(); });
  }));
  // This listens to the death event, not to the death moment used by the slot above, and filters
  // by class so that other kills pay no chest.
  hookFills_.push_back(FillSlot(&DropsHooks::connectChestMonsterDeath, [](std::function<void()> h) {
    StageLogicController* c = Controller();
    if (!c) return platform::Connection();
    return c->MonsterDeathDelegate.Connect([h = std::move(h)](const MonsterInfo* m) {
      // The null test is needed: the death event carries a null monster when a dungeon boss falls.
      if (m != nullptr && m->monsterClass == MonsterClass::Radeduvoze) h();
    });
  }));

  // The stats-tracked bonuses count the kills.
  hookFills_.push_back(FillSlot(&BonusHooks::connectMonsterDeathMoment,
                                [](std::function<void(const BonusMonsterDeath&)> handler) {
                                  StageLogicController* c = Controller();
                                  if (!c) return platform::Connection();
                                  return c->MonsterDeathMomentDelegate.Connect(
                                      [handler = std::move(handler)](const MonsterInfo& m) {
                                        BonusMonsterDeath death;
                                        // The two flags read different fields, the monster's type
                                        // and its class, so one can be set without the other.
                                        death.isChestLook = m.monsterType == MonsterType::Chest;
                                        death.isRadeduvozeClass =
                                            m.monsterClass == MonsterClass::Radeduvoze;
                                        handler(death);
                                      });
                                }));

  using PSH = PlayerScreensHooks;
  hookFills_.push_back(FillSlot(&PSH::enemyKillCount, [] {
    StageLogicController* c = Controller();
    return c ? c->enemyKillCount : 0;
  }));
  // Without a controller the wave size is reported as 10, not 0 as for the kill count.
  hookFills_.push_back(FillSlot(&PSH::monstersPerStage, [] {
    StageLogicController* c = Controller();
    return c ? c->GetMonsterCountPerStage() : 10;
  }));
  hookFills_.push_back(FillSlot(&PSH::hasStageLogic, [] {
    StageLogicController* c = Controller();
    return c != nullptr && c->currentStageLogic() != nullptr;
  }));
  // The number must be the integer value of a DamageType. It is cast without a range check, and a
  // type the skip rules do not list gives 0.
  hookFills_.push_back(FillSlot(&PSH::gorakSkip, [](int damageType) {
    StageLogicController* c = Controller();
    StageLogic* logic = c ? c->currentStageLogic() : nullptr;
    return logic ? logic->GetGorakSkip(static_cast<DamageType>(damageType)) : 0;
  }));
  // No dagger data is passed along, so for a critical dagger the screens get the skip without its
  // part per target.
  hookFills_.push_back(FillSlot(&PSH::stageSkip, [](int damageType) {
    StageLogicController* c = Controller();
    StageLogic* logic = c ? c->currentStageLogic() : nullptr;
    return logic ? logic->GetStageSkip(static_cast<DamageType>(damageType)) : 0;
  }));
  // The reverse of the skip slots: the damage type leaves as its integer value.
  hookFills_.push_back(FillSlot(&PSH::connectDamageDealtToMonster,
                                [](std::function<void(const ZVDouble&, int)> handler) {
                                  StageLogicController* c = Controller();
                                  if (!c) return platform::Connection();
                                  return c->DamageDealtToMonsterDelegate.Connect(
                                      [handler = std::move(handler)](const ZVDouble& d,
                                                                     DamageType t) {
                                        handler(d, static_cast<int>(t));
                                      });
                                }));
  // The sword master's numbers for the statistics.
  hookFills_.push_back(FillSlot(&PSH::playerTap, [] {
    if (PlayerController* player = PlayerController::instance()) player->PlayerTapHandler({});
  }));
  // Wraps a reader of the player into a slot function. The reader is copied into the returned
  // closure, which therefore outlives this local helper, and the player is looked up at each call.
  // Without a player the answer is a default ZVDouble and the reader does not run.
  auto fromPlayer = [](auto read) {
    return [read] {
      PlayerController* player = PlayerController::instance();
      return player ? read(*player) : ZVDouble();
    };
  };
  // The arguments of this and the following readers are fixed here, so a screen cannot vary them.
  hookFills_.push_back(FillSlot(&PSH::heavenlyStrikeDPS, fromPlayer([](PlayerController& p) {
    return p.GetHeavenlyStrikeDPS(true);
  })));
  hookFills_.push_back(FillSlot(&PSH::heavenlyStrikeDamage, fromPlayer([](PlayerController& p) {
    return p.GetHeavenlyStrikeDamage(true);
  })));
  hookFills_.push_back(FillSlot(&PSH::shadowCloneDPS, fromPlayer([](PlayerController& p) {
    return p.GetShadowCloneDPS(true);
  })));
  hookFills_.push_back(FillSlot(&PSH::cachedShadowCloneDamage, fromPlayer([](PlayerController& p) {
    return p.GetCachedShadowCloneDamage(true);
  })));
  hookFills_.push_back(FillSlot(&PSH::daggerDamage, fromPlayer([](PlayerController& p) {
    return p.GetDaggerDamage(1, false);
  })));
  hookFills_.push_back(FillSlot(&PSH::goldGunDamage, fromPlayer([](PlayerController& p) {
    return p.GetGoldGunDamage();
  })));
}
