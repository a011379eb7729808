#pragma once
// One tappable body position of the lord on screen, keyed by the position's innermost (skeleton)
// part. A tap inside its box, in x and y only, hits the outermost layer still standing there.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"

class RaidFight;
class GorakLordInfo;
class RaidEnemyPartHealthBar;
class RaidSkillScript;
namespace platform {
class BoxCollider2D;
class GameObject;
}  // namespace platform

// An axis-aligned box in world space.
struct RaidPartBounds {
  platform::Vector3 center;
  platform::Vector2 size;
  bool Contains(const platform::Vector3& point) const;
};

class RaidEnemyPartButton final : public platform::Component {
 public:
  RaidEnemyPart part = RaidEnemyPart::None;
  platform::BoxCollider2D* boxCollider = nullptr;
  // The drawn part's box: card effects aim at it and hang their visuals under it.
  platform::GameObject* spriteBounds = nullptr;
  platform::Vector2 spriteSize{1, 1};
  RaidEnemyPartHealthBar* healthBar = nullptr;
  // The enchanted armour over the part, shown while that armour stands.
  platform::GameObject* enchantedArmor = nullptr;
  RaidFight* clanDungeonScript = nullptr;

  // Builds the tap box (size in the lord's units), the sprite box and, with `withHealthBar`, the
  // bar (a position whose layers have no health of their own has nothing to show on one).
  void Build(RaidEnemyPart buttonPart, platform::Vector2 size, bool withHealthBar = true);
  void OnDestroy() override;

  void RegisterTouchHandlers(platform::Event<platform::Vector3>* taps, platform::Event<platform::Vector3>* swipes);
  void DeregisterTouchHandlers();
  void TouchHandler(platform::Vector3 position);
  void OnAttack(platform::Vector3 position);
  float GetZPos() const;
  RaidPartBounds GetBounds() const;
  RaidPartBounds GetSpriteBounds() const;
  void ToggleButton(bool isEnabled);
  bool IsButtonEnabled() const;
  void ToggleHealthBar(bool shouldFade);
  void SetHealthBarActive(bool isActive, bool shouldFade, bool showZeroHealth);
  void ToggleHighlight(bool isEnabled);
  void DisableHealthBar();
  // The bar's affliction icons for the fight's card scripts, and their removal.
  void InitDebuffList(const std::vector<RaidSkillScript*>& equippedSkills);
  void ClearDebuffList();
  void SetGorakLord(const GorakLordInfo* info);
  void ToggleEnchantedArmor(bool isEnabled);

 private:
  platform::Connection tapConnection_;
  platform::Connection swipeConnection_;
};
