#pragma once
// A pool of pickups of one kind with the two ways of spawning them: dropped onto the battlefield
// or sent straight into flight. The amount is split evenly over the items; a full pool first
// returns (and so settles) its oldest item in use. Concrete queues settle the amount in their
// recycle handler and then clear it, so an item returned twice counts once.
#include <cstddef>
#include <functional>
#include <vector>

#include "battle/drops/DroppedItem.h"
#include "foundation/CountdownList.h"
#include "foundation/RecycleQueue.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"

class DroppedItemQueue : public RecycleQueue<DroppedItem> {
 public:
  using PerItem = std::function<void(DroppedItem*)>;
  // The items of the last spawn, in spawn order; empty when nothing was spawned. Valid until the
  // queue spawns again.
  using Spawned = const std::vector<DroppedItem*>&;

  // Called by Collect before the flight; isHUD when the item never lay on the battlefield.
  virtual void ItemBeginFlying(DroppedItem* /*item*/, bool /*isHUD*/) {}

  static Spawned DropItemHelper(DroppedItemQueue* queue, const ZVDouble& totalAmount,
                                int itemsToSpawn, const platform::Vector3& beginPos,
                                const platform::Vector3& endPos, DroppedItemType type,
                                const PerItem& perItem = {});
  static Spawned SpawnAndFlyHelper(DroppedItemQueue* queue, const ZVDouble& totalAmount,
                                   int itemsToSpawn, const platform::Vector3& beginPos,
                                   const platform::Vector3& endPos, DroppedItemType type, int layer,
                                   const PerItem& perItem = {});

  // Items in use now (on the ground or in flight).
  int LiveCount() const;
  // An item lying still on the ground leaves the update pass: the pool counts its auto-collect
  // timer down each frame instead (its Update comes before its items') and wakes it in the
  // frame the timer runs out, so it collects itself in its own turn as before.
  void Rest(DroppedItem* item);
  void StopResting(DroppedItem* item);
  size_t RestingCount() const { return resting_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  // Switched off, it hands the timers back: its items count down themselves again.
  void OnDisable() override;
  void OnDestroy() override;
  // Settles an item that returned to the pool. The base settles nothing.
  virtual void OnObjectRecycledHandler(DroppedItem* /*item*/) {}

  std::vector<DroppedItem*> spawned_;

 private:
  static Spawned Spawn(DroppedItemQueue* queue, const ZVDouble& totalAmount, int itemsToSpawn,
                       const platform::Vector3& beginPos, const platform::Vector3& endPos,
                       DroppedItemType type, int layer, bool drop, const PerItem& perItem);
  platform::Connection recycledConnection_;
  CountdownList<DroppedItem, &DroppedItem::restSlot_> resting_;
};

// Puts an object and its children on a layer.
void SetDroppedItemLayer(platform::GameObject* object, int layer);
// A pickup that took off from the battlefield continues on the HUD, at the same place on screen.
void MoveFlyingItemToHud(DroppedItem* item);
