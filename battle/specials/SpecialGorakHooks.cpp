#include "battle/specials/SpecialGorakHooks.h"

#include "battle/monsters/MonsterController.h"
#include "battle/stage/StageLogicController.h"

namespace {

// The battle's own parts answer for the whole process; each asks for its part's current
// instance, so a missing part answers like the default.
const bool kFilled = [] {
  SpecialGorakHooks& hooks = SpecialGorakHooks::Get();
  hooks.connectMonsterDeathMoment = [](std::function<void(const MonsterInfo&)> handler) {
    StageLogicController* stage = StageLogicController::instance();
    return stage ? stage->MonsterDeathMomentDelegate.Connect(std::move(handler))
                 : platform::Connection();
  };
  hooks.currentMonsterScale = [] {
    MonsterController* monsters = MonsterController::instance();
    return monsters ? monsters->CurrentMonsterScale() : 1.0f;
  };
  return true;
}();

}  // namespace
