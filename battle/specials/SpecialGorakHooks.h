#pragma once
// What the special monsters and their indicators ask of the stage logic and of the subsystems
// above the battle. Each default is the battle without that owner: the stage of the battle's
// controller, no best stage this season, never prestiged, no gold gun, no skills running, no
// skill tree and no equipment sets, and a monster of scale 1.
#include <functional>
#include <string_view>

#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct SpecialGorakHooks : HookSlots<SpecialGorakHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  SpecialGorakHooks();

  // The stage logic controller: the stage being played, its stage-changed event and the
  // moment a monster dies (before its death animation).
  std::function<int()> currentStage;
  std::function<platform::Connection(std::function<void(StageType)>)> connectStageChanged;
  std::function<platform::Connection(std::function<void(const MonsterInfo&)>)>
      connectMonsterDeathMoment = [](std::function<void(const MonsterInfo&)>) {
        return platform::Connection();
      };
  // The player's best stage this season (PlayerModel.GetSeasonalMaxStageReached).
  std::function<int()> seasonalMaxStageReached;
  // The monster controller's scale of the monster on screen; the defeat effect follows it.
  std::function<float()> currentMonsterScale = [] { return 1.0f; };

  // Prestige: whether the player has prestiged before, and the prestige event.
  std::function<bool()> hasPrestigedBefore = [] { return false; };
  Connect connectPrestige = NoConnection;

  // Skills: the gold gun's Magnum Opus mode, and lengthening every running active skill by a
  // number of seconds.
  std::function<bool()> isMagnumOpusRunning = [] { return false; };
  std::function<void(float seconds)> increaseRunningActiveSkillTime = [](float) {};

  // The skill tree: its reset and the change of one talent, named as its enum member.
  Connect connectSkillTreeReset = NoConnection;
  std::function<platform::Connection(std::function<void(std::string_view talent)>)>
      connectSkillTreeSkillChanged = [](std::function<void(std::string_view)>) {
        return platform::Connection();
      };

  // Equipment: a set was completed.
  Connect connectEquipmentSetComplete = NoConnection;
};
