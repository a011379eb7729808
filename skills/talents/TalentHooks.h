#pragma once
// What the talent effects ask of the battle and of the subsystems above them (the fairies, the
// achievements). Each owner fills its slots while it lives; the defaults are the game without
// that owner. The talents' own slots (attacks, random draws) are filled for the whole process by
// TalentHooks.cpp and stand in tests for the battle; the load chain, the prestige moments and the
// talents' state are shared facts (foundation/LoadChain.h, GameEvents.h, GameFacts.h).
#include <functional>
#include <string_view>

#include "battle/stage/DamageType.h"
#include "battle/stage/StageLogic.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

struct TalentHooks : HookSlots<TalentHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // Attacks on the current monster: a queued one (high priority or not) and one that waits only
  // while the equipped slash is `slashKind`; a high-priority dagger attack with the targets it
  // passed. The talents hand them to the stage logic controller, when it exists.
  SKYREND_SLOT(skills, queueMonsterAttack,
               std::function<void(const ZVDouble&, DamageType, bool highPriority)>) = nullptr;
  SKYREND_SLOT(skills, tryQueueMonsterAttack,
               std::function<void(const ZVDouble&, DamageType, BonusType slashKind)>) = nullptr;
  SKYREND_SLOT(skills, queueDaggerAttack,
               std::function<void(const ZVDouble&, DamageType, const UltraDaggerSplashData&)>) =
      nullptr;

  // The fairies' quick-time event became ready (the twilight fairies follow it). Without the
  // fairies' own controller: the battle's fairy event, once the highest stage reached is at
  // least `fairyStartStage`, as the fairies start then.
  static platform::Connection ConnectBattleFairyQTEReady(Action handler);
  SKYREND_SLOT(fairies, connectFairyQTEReady, Connect) = ConnectBattleFairyQTEReady;

  // Random draws in [0, 1]: the talents' own generator.
  SKYREND_SLOT(skills, uniform01, std::function<float()>) = nullptr;

  // The daily achievement counted when a twilight fairy is activated.
  SKYREND_SLOT(achievements, countFairyClick, Action) = [] {};
};

// The talent's state in the skill tree, by its name; false until the tree says otherwise.
bool IsTalentUnlockedInTree(TalentID talent);
// A bonus total, or 0 before the bonus engine exists.
ZVDouble TalentBonus(BonusType type);
// The total differs from the bonus type's identity value.
bool TalentBonusHeld(BonusType type);
// A uniform draw in [0, 1] through the hooks.
float TalentUniform01();
// Attacks through the hooks.
void TalentQueueAttack(const ZVDouble& damage, DamageType type, bool highPriority);
void TalentTryQueueAttack(const ZVDouble& damage, DamageType type, BonusType slashKind);
void TalentQueueDaggerAttack(const ZVDouble& damage, DamageType type,
                             const UltraDaggerSplashData& data);
