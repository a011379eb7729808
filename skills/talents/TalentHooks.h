#pragma once
// What the talent effects ask of the battle and of the subsystems above them (prestige, the skill
// tree's reset, the coin queue). Each owner fills its slots while it lives; the defaults are the
// game without that owner: attacks go to the stage logic if one runs, no prestige happens and
// gold a talent pays is credited at once.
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
  // while the equipped slash is `slashKind`. Null: the stage logic controller, when it exists.
  std::function<void(const ZVDouble&, DamageType, bool highPriority)> queueMonsterAttack;
  std::function<void(const ZVDouble&, DamageType, BonusType slashKind)> tryQueueMonsterAttack;
  // A high-priority dagger attack with the targets it passed. Null: the stage logic controller.
  std::function<void(const ZVDouble&, DamageType, const UltraDaggerSplashData&)> queueDaggerAttack;

  // The game has loaded (after the save file, the server and the first stage).
  Connect connectGameLoaded = NoEvent;

  // The prestige record: just before and just after a prestige.
  Connect connectPrePrestige = NoEvent;
  Connect connectPrestige = NoEvent;

  // Gold a talent pays out as coins. The coin queue drops real coins (each carrying its part of
  // `goldGunCharge`) and reports them back through GoldGunController::OnCoinCollected; without
  // it the gold is credited at once and the charge added once.
  std::function<void(const ZVDouble& gold, int coins, float goldGunCharge)> payGoldAsCoins;

  // The fairies' quick-time event became ready (the twilight fairies follow it). Without the
  // fairies' own controller: the battle's fairy event, once the highest stage reached is at
  // least `fairyStartStage`, as the fairies start then.
  static platform::Connection ConnectBattleFairyQTEReady(Action handler);
  Connect connectFairyQTEReady = ConnectBattleFairyQTEReady;

  // Random draws in [0, 1]; null: the talents' own generator.
  std::function<float()> uniform01;

  // Achievements counted when a twilight fairy is activated.
  Action countFairyClick = [] {};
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
