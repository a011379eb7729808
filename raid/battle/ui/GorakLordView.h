#pragma once
// The fight's view of a Gorak lord (its body with its idle animation, and over it the part
// buttons, bars and enchanted armour) shown in a raid screen: made once under a holder, on the
// holder's layer and scale, its buttons taking no touches, and bound to a lord whose bars it
// shows: every standing position's, only the parts an enchantment shields, or none. A spinner
// shows until the view has started.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"

class DungeonMonsterLWFSprite;
class GorakLordInfo;
class RaidEnemyScript;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class GorakLordView final : public platform::Component {
 public:
  enum class Bars { Standing, Shielded, None };

  platform::Handle<platform::GameObject> loadingSpinner;
  platform::Handle<RaidEnemyScript> raidEnemyScript;
  platform::Handle<DungeonMonsterLWFSprite> monsterLWF;

  // A turning ring under `parent`, `size` across: what the raid screens show while they wait.
  static platform::GameObject* AddLoadingSpinner(platform::GameObject* parent, platform::Vector3 at, float size);
  // The view under `holder`, `scale` times the fight's size; `holder` keeps one view.
  static GorakLordView* Create(platform::GameObject* holder, float scale);
  // Binds `lord` (which must outlive the binding) and shows its bars as `bars` asks; with
  // resetAnimation the body's idle loop starts over.
  void SetGorakLord(const GorakLordInfo* lord, Bars bars, bool resetAnimation = true);
  const GorakLordInfo* Lord() const { return lord_; }
  // The drawn body at a button's position (its outermost drawn layer), or null.
  platform::Sprite* Body(RaidEnemyPart buttonPart) const;
  bool IsReady() const { return ready_; }

  void Update() override;

 private:
  const GorakLordInfo* lord_ = nullptr;
  bool ready_ = false;
};
