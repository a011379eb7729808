#pragma once
// The battle's stage logic. So far the quit step's collection of what lies on the battlefield.
#include "foundation/Singleton.h"

class StageLogicController : public Singleton<StageLogicController> {
 public:
  // Collects every dropped coin, diamond, relic and seasonal relic still on the battlefield.
  virtual void CollectAll() {}
};
