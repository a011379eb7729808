#pragma once
// The battle's stage logic. So far the current stage, its change event and the quit step's
// collection of what lies on the battlefield.
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

// The battle mode a stage belongs to.
enum class StageType { None = 0, Main = 1, Tournament = 2, Dungeon = 3, ClanDungeon = 4,
                       ChallengeTournament = 5 };

class StageLogicController : public Singleton<StageLogicController> {
 public:
  int currentStage = 1;
  // Raised when the stage changes, with the mode of the new stage.
  platform::Event<StageType> StageChangedDelegate;

  // Collects every dropped coin, diamond, relic and seasonal relic still on the battlefield.
  virtual void CollectAll() {}
};
