/*
 * Spawns pickups from a pool and takes over the timers of those lying still. Spawn splits the
 * amount, prepares each item and either drops it or starts its flight. A resting item is idle
 * while the queue counts for it, and the queue itself is idle while nothing rests; Rest,
 * StopResting and Update keep those two switches in step. An item whose time runs out is woken
 * with collectDue_ set and collects itself in its own Update.
 */
#include "battle/drops/DroppedItemQueue.h"

#include "battle/drops/HudSpace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void SetDroppedItemLayer(platform::GameObject* object, int layer) {
  if (!object) return;
  // Children are visited even when the parent already has the layer, since theirs may differ.
  if (object->layer() != layer) object->SetLayer(layer);
  for (platform::Transform* child : object->transform()->children()) {
    SetDroppedItemLayer(child->gameObject(), layer);
  }
}

void MoveFlyingItemToHud(DroppedItem* item) {
  const platform::Vector3 at = item->transform()->position();
  item->transform()->SetPosition(HudSpace::FromBattlefield(at, at.z));
  SetDroppedItemLayer(item->gameObject(), HudSpace::kHudLayer);
}

void DroppedItemQueue::Awake() {
  RecycleQueue<DroppedItem>::Awake();
  spawned_.reserve(static_cast<size_t>(objectCount > 0 ? objectCount : 0));
  recycledConnection_ =
      OnObjectRecycled.Connect([this](DroppedItem* item) { OnObjectRecycledHandler(item); });
  SetUpdateIdle(true);  // until an item rests
}

// Entries are released by hand and the list is cleared afterwards, because StopResting would
// remove from the list during the walk.
void DroppedItemQueue::OnDisable() {
  for (const auto& r : resting_) {
    r.item->restSlot_ = -1;
    r.item->autoCollectTimer = r.timer;
    r.item->SetUpdateIdle(false);
  }
  resting_.clear();
}

void DroppedItemQueue::OnDestroy() {
  recycledConnection_.Disconnect();
  OnDisable();
}

void DroppedItemQueue::Rest(DroppedItem* item) {
  // When the list does not take the item, both idle states stay as they are and the item goes on
  // counting for itself.
  if (!resting_.Add(item, item ? item->autoCollectTimer : 0)) return;
  item->SetUpdateIdle(true);
  SetUpdateIdle(false);
}

void DroppedItemQueue::StopResting(DroppedItem* item) {
  if (!item || item->restSlot_ < 0) return;
  item->autoCollectTimer = resting_.Remove(item);
  item->SetUpdateIdle(false);
}

void DroppedItemQueue::Update() {
  // The item's own step, `timer -= dt` while above 0 and collect at 0 or below, with the same
  // float arithmetic; the collection itself waits for the item's turn later in this pass.
  const float dt = platform::Time::deltaTime();
  // The index moves on only past entries that stay; after a removal the same position is looked at
  // again.
  for (size_t i = 0; i < resting_.size();) {
    resting_[i].timer -= dt;
    if (resting_[i].timer > 0) {
      ++i;
      continue;
    }
    DroppedItem* item = resting_[i].item;
    StopResting(item);
    // The timer just handed back is 0 or less, and Step collects only when a timer above 0 runs
    // out, so without this flag the item would lie there forever.
    item->collectDue_ = true;
  }
  if (resting_.empty()) SetUpdateIdle(true);
}

int DroppedItemQueue::LiveCount() const {
  int live = 0;
  for (const auto& handle : usedObjects) {
    if (DroppedItem* item = handle.Get(); item && item->recycleState == RecycleState::Spawned) {
      ++live;
    }
  }
  return live;
}

DroppedItemQueue::Spawned DroppedItemQueue::DropItemHelper(
    DroppedItemQueue* queue, const ZVDouble& totalAmount, int itemsToSpawn,
    const platform::Vector3& beginPos, const platform::Vector3& endPos, DroppedItemType type,
    const PerItem& perItem) {
  return Spawn(queue, totalAmount, itemsToSpawn, beginPos, endPos, type, 0, true, perItem);
}

DroppedItemQueue::Spawned DroppedItemQueue::SpawnAndFlyHelper(
    DroppedItemQueue* queue, const ZVDouble& totalAmount, int itemsToSpawn,
    const platform::Vector3& beginPos, const platform::Vector3& endPos, DroppedItemType type,
    int layer, const PerItem& perItem) {
  return Spawn(queue, totalAmount, itemsToSpawn, beginPos, endPos, type, layer, false, perItem);
}

DroppedItemQueue::Spawned DroppedItemQueue::Spawn(DroppedItemQueue* queue,
                                                  const ZVDouble& totalAmount, int itemsToSpawn,
                                                  const platform::Vector3& beginPos,
                                                  const platform::Vector3& endPos,
                                                  DroppedItemType type, int layer, bool drop,
                                                  const PerItem& perItem) {
  // The result is a reference, so even the case without a queue needs a list that outlives the
  // call.
  static const std::vector<DroppedItem*> none;
  if (!queue) return none;
  queue->spawned_.clear();
  if (itemsToSpawn < 1 || !(totalAmount > ZVDouble(0))) return queue->spawned_;
  const ZVDouble share = totalAmount / ZVDouble(itemsToSpawn);
  for (int i = 0; i < itemsToSpawn; ++i) {
    DroppedItem* item = queue->GetRecycled();
    // A missing item is skipped and its share is not spread over the others.
    if (!item) continue;
    SetDroppedItemLayer(item->gameObject(), layer);
    // Runs before the item starts, so that an item settled instantly by Collect already carries
    // its extra data.
    if (perItem) perItem(item);
    if (drop) {
      item->InitAndDrop(share, beginPos, endPos, type, queue);
    } else {
      item->Init(share, beginPos, endPos, type, queue);
      // Cleared before Collect, which then reports the item to ItemBeginFlying as a HUD item.
      item->onGround = false;
      item->wasDroppedIn = false;
      item->value = share;
      item->Collect();
    }
    queue->spawned_.push_back(item);
  }
  // In low settings mode the flown items listed here have already been recycled.
  return queue->spawned_;
}
