#pragma once
// Shows the defeat effect of a special monster where it dies.
#include "battle/monsters/MonsterTypes.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

class SpecialGorakController : public Singleton<SpecialGorakController> {
 public:
  // Null when the low-power option is on or no kind of the look has an effect.
  platform::GameObject* MonsterDeathMomentHandler(const MonsterInfo& monster);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection deathMoment_;
};
