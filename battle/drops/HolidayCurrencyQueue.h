#pragma once
// Holiday-event currency icons. The currency is credited at once; the HUD's event-currency
// counter counts up icon by icon as they land (at once in low-power mode).
#include <string>

#include "battle/drops/DroppedItem.h"
#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}

// Shows the running event's currency sprite, once its visual data exist.
class HolidayCurrencyDroppedItem : public DroppedItem {
 public:
  platform::Sprite* sprite = nullptr;
  bool initialisedSprite = false;

  void Init(const ZVDouble& amount, platform::Vector3 spawnPos, platform::Vector3 flyToPos,
            DroppedItemType type, DroppedItemQueue* queue) override;

 protected:
  void Start() override;

 private:
  void LoadSprite();
};

class HolidayCurrencyQueue : public DroppedItemQueue, public SceneInstance<HolidayCurrencyQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/HolidayCurrency";
  static constexpr platform::Vector3 currencyIconOffset{-2.183f, 0, 0};
  static inline double amountFlying = 0;

  platform::Vector3 cachedEndPos;
  bool hasCachedEndPos = false;

  void FlyInHUD(double totalAmount, const platform::Vector3& beginPos, int itemsToSpawn);

 protected:
  void Awake() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  platform::Vector3 EndPoint();
};
