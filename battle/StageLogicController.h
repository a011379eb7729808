#pragma once
// The battle's stage logic. So far the current stage, its change event and the quit step's
// collection of what lies on the battlefield.
#include "battle/stage/StageType.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"


class StageLogicController : public Singleton<StageLogicController> {
 public:
  int currentStage = 1;
  // Raised when the stage changes, with the mode of the new stage.
  platform::Event<StageType> StageChangedDelegate;

  // Collects every dropped coin, diamond, relic and seasonal relic still on the battlefield.
  virtual void CollectAll() {}
};
