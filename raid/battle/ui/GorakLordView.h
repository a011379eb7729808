#pragma once
// The fight's view of a Gorak lord (its part buttons, bars and enchanted armour) shown in a raid
// screen: made once under a holder, on the holder's layer and scale, its buttons taking no
// touches, and bound to a lord whose bars it shows: every standing position's, or only the parts
// an enchantment shields. A spinner shows until the view has started.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GorakLordInfo;
class RaidEnemyScript;
namespace platform {
class GameObject;
}  // namespace platform

class GorakLordView final : public platform::Component {
 public:
  enum class Bars { Standing, Shielded };

  platform::Handle<platform::GameObject> loadingSpinner;
  RaidEnemyScript* raidEnemyScript = nullptr;

  // The view under `holder`, `scale` times the fight's size; `holder` keeps one view.
  static GorakLordView* Create(platform::GameObject* holder, float scale);
  // Binds `lord` (which must outlive the binding) and shows its bars as `bars` asks.
  void SetGorakLord(const GorakLordInfo* lord, Bars bars);
  const GorakLordInfo* Lord() const { return lord_; }
  bool IsReady() const { return ready_; }

  void Update() override;

 private:
  const GorakLordInfo* lord_ = nullptr;
  bool ready_ = false;
};
