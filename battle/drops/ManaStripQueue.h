#pragma once
// Mana strips that fly to the mana bar; the mana itself is granted half a second after they
// start. Strips carry no amount, so the queue settles nothing when they return.
#include "battle/drops/DroppedItem.h"
#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/HookSlots.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class ParticleSystem;
class Sprite;
}  // namespace platform

class ManaStripDroppedItem : public DroppedItem {
 public:
  platform::Handle<platform::GameObject> collectedPS;
  platform::Handle<platform::ParticleSystem> trail;
  platform::Sprite* meshRenderer = nullptr;

  void Fly(const platform::Vector3& from, const platform::Vector3& target, bool forceFly) override;
  void OnFlyCompletedAction() override;
};

// A pickup that destroys its own object when it arrives.
class ManaBottleDroppedItem : public DroppedItem {
 public:
  platform::Handle<platform::GameObject> collectedPS;
  void OnFlyCompletedAction() override;
};

class ManaStripQueue : public DroppedItemQueue, public SceneInstance<ManaStripQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/ManaStrip";
  static constexpr float flyDelay = 0.5f;

  void SpawnManaStrips(const platform::Vector3& startPosition, float manaGained);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine GrantAfterDelay(float manaGained);
  SlotFill flyFill_, stageFill_, barFill_, flashFill_;
};
