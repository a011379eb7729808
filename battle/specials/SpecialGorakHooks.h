#pragma once
// What the special monsters and their indicators ask of the battle's other parts and of the
// subsystems above the battle. Each default is the battle without that owner: no monster
// deaths heard, no gold gun, no skills running, no skill tree and no equipment sets, and a
// monster of scale 1. The stage, the best stage this season, the prestige record and the
// prestige itself are the game's shared facts (GameFacts, GameEvents).
#include <functional>
#include <string_view>

#include "battle/monsters/MonsterTypes.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct SpecialGorakHooks : HookSlots<SpecialGorakHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // The stage logic controller: the moment a monster dies (before its death animation).
  SKYREND_SLOT(battle, connectMonsterDeathMoment,
               std::function<platform::Connection(std::function<void(const MonsterInfo&)>)>) =
      [](std::function<void(const MonsterInfo&)>) { return platform::Connection(); };
  // The monster controller's scale of the monster on screen; the defeat effect follows it.
  SKYREND_SLOT(battle, currentMonsterScale, std::function<float()>) = [] { return 1.0f; };

  // Skills: the gold gun's Magnum Opus mode, and lengthening every running active skill by a
  // number of seconds.
  SKYREND_SLOT(skills, isMagnumOpusRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, increaseRunningActiveSkillTime,
               std::function<void(float seconds)>) = [](float) {};

  // The skill tree: its reset and the change of one talent, named as its enum member.
  SKYREND_SLOT(skilltree, connectSkillTreeReset, Connect) = NoConnection;
  SKYREND_SLOT(skilltree, connectSkillTreeSkillChanged,
               std::function<platform::Connection(std::function<void(std::string_view talent)>)>) =
      [](std::function<void(std::string_view)>) { return platform::Connection(); };

  // Equipment: a set was completed.
  SKYREND_SLOT(equipment, connectEquipmentSetComplete, Connect) = NoConnection;
};
