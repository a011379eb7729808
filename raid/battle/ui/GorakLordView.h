#pragma once
// The fight's view of a Gorak lord (its part buttons, bars and enchanted armour) shown in a raid
// screen: made once under a holder, on the holder's layer and scale, its buttons taking no
// touches, and bound to a lord whose bars it shows: every standing position's, or only the parts
// an enchantment shields. Behind each button its body position is drawn in the lord's colour,
// darker under armour and faded once broken. A spinner shows until the view has started.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "raid/RaidEnemyTypes.h"

class GorakLordInfo;
class RaidEnemyScript;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class GorakLordView final : public platform::Component {
 public:
  enum class Bars { Standing, Shielded };

  platform::Handle<platform::GameObject> loadingSpinner;
  platform::Handle<RaidEnemyScript> raidEnemyScript;

  // The view under `holder`, `scale` times the fight's size; `holder` keeps one view.
  static GorakLordView* Create(platform::GameObject* holder, float scale);
  // Binds `lord` (which must outlive the binding) and shows its bars as `bars` asks.
  void SetGorakLord(const GorakLordInfo* lord, Bars bars);
  const GorakLordInfo* Lord() const { return lord_; }
  // The drawn body position of a button's part, or null.
  platform::Sprite* Body(RaidEnemyPart buttonPart) const;
  // A position's colour: the lord's, darker under standing armour, faded once broken, and
  // hidden (alpha 0) where the lord has no part.
  static platform::Color BodyColor(const GorakLordInfo& lord, RaidEnemyPart buttonPart);
  bool IsReady() const { return ready_; }

  void Update() override;

 private:
  struct BodyPart {
    RaidEnemyPart part;
    platform::Handle<platform::Sprite> sprite;
  };
  std::vector<BodyPart> body_;
  const GorakLordInfo* lord_ = nullptr;
  bool ready_ = false;
};
