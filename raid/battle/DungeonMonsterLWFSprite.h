#pragma once
// The Gorak lord's body behind its part buttons: at every body position its skeleton, body and
// armour layers are drawn one over the other, in the lord's colours, and a layer is hidden once
// erased (broken, or not drawn for this lord) or flashed towards white. The whole body plays the
// lord's clips: a looping idle sway, three short hit shakes and the death's sinking fade.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "raid/RaidEnemyTypes.h"

class GorakLordInfo;
class RaidEnemyScript;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

#define SKYREND_DUNGEON_MONSTER_ANIMATIONS(X) \
  X(Idle, 0) X(Hit1, 1) X(Hit2, 2) X(Hit3, 3) X(Death, 4)
ZV_ENUM(DungeonMonsterAnimations, SKYREND_DUNGEON_MONSTER_ANIMATIONS)

class DungeonMonsterLWFSprite final : public platform::Component {
 public:
  static constexpr float kIdleSeconds = 2.0f;
  static constexpr float kHitSeconds = 0.25f;
  static constexpr float kDeathSeconds = 1.4f;

  // The body under `parent` at the overlay's place, just behind it, one position per button.
  static DungeonMonsterLWFSprite* Create(platform::GameObject& parent,
                                         const RaidEnemyScript& overlay);

  // Draws `lord` (which must outlive the binding; null draws nothing); with resetAnimation the
  // idle clip starts over. The callback runs once the body is drawn.
  void Init(const GorakLordInfo* lord, bool resetAnimation,
            const std::function<void()>& callback = {});
  // Lets go of the lord and draws nothing (a screen closing, not a lord missing).
  void Unbind();
  void SetUpSheet(const GorakLordInfo* lord, const std::function<void()>& callback);
  static bool ShouldDrawPartOnLoad(const GorakLordInfo& lord, RaidEnemyPart part);
  // The lord's art for a position's layer (0 skeleton, 1 body, 2 armour): its shape (head, chest,
  // eye or a limb's segment) in bone, flesh or plate, which the layer's colour tints.
  static std::string LayerFrame(RaidEnemyPart buttonPart, int layer);
  void EraseTexture(RaidEnemyPart part);
  void EraseTextures(const std::vector<RaidEnemyPart>& parts);
  // 0 shows the layer as it is, 1 white.
  void SetPartFlashValue(RaidEnemyPart part, float value);
  bool IsErased(RaidEnemyPart part) const;
  float FlashValue(RaidEnemyPart part) const;
  // The layer's drawn sprite, or null where the lord has no such part.
  platform::Sprite* PartSprite(RaidEnemyPart part) const;
  // A position's outermost drawn layer (by its button's part), else its innermost, or null.
  platform::Sprite* PositionSprite(RaidEnemyPart buttonPart) const;
  const GorakLordInfo* Lord() const { return lord_; }

  void PlayAnimation(DungeonMonsterAnimations clip, bool loop);
  void QueueAnimation(DungeonMonsterAnimations clip, bool loop);
  void ClearQueue() { queue_.clear(); }
  DungeonMonsterAnimations currentAnimation() const { return clip_; }
  bool isLooping() const { return loop_; }
  // Seconds into the current clip.
  float clipTime() const { return time_; }
  // The body's offset from its rest and its alpha in the current frame of the clip.
  platform::Vector3 PoseOffset() const;
  float PoseAlpha() const;

  void Update() override;

 private:
  struct Layer {
    RaidEnemyPart part = RaidEnemyPart::None;
    platform::Handle<platform::Sprite> sprite;
    bool erased = true;
    float flash = 0;
    platform::Color colour{1, 1, 1, 0};
  };
  struct Position {
    RaidEnemyPart buttonPart = RaidEnemyPart::None;
    platform::Vector2 size{1, 1};
    std::array<Layer, 3> layers;  // skeleton, body, armour
  };
  Layer* Find(RaidEnemyPart part);
  const Layer* Find(RaidEnemyPart part) const;
  void Paint(Layer& layer) const;
  void ApplyPose();

  std::vector<Position> positions_;
  platform::Handle<platform::GameObject> body_;
  const GorakLordInfo* lord_ = nullptr;
  DungeonMonsterAnimations clip_ = DungeonMonsterAnimations::Idle;
  bool loop_ = true;
  float time_ = 0;
  struct Queued {
    DungeonMonsterAnimations clip;
    bool loop;
  };
  std::deque<Queued> queue_;
};
