#pragma once
// Seasonal-relic icons after a prestige. The relics are credited before the icons take off; the
// amount still in flight is hidden from the displayed balance until the icons land.
#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"

class CurrencyDisplay;

class SeasonalRelicsQueue : public DroppedItemQueue, public SceneInstance<SeasonalRelicsQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/SeasonalRelic";
  static constexpr platform::Vector3 relicIconOffset{-2.183f, 0, 0};
  static inline ZVDouble amountFlying;

  CurrencyDisplay* display = nullptr;
  platform::Vector3 cachedEndPos;
  bool hasCachedEndPos = false;

  void FlyInHUD(const ZVDouble& totalAmount, const platform::Vector3& beginPos, int itemsToSpawn);
  static void CollectAllItems();
  void ItemBeginFlying(DroppedItem* item, bool isHUD) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  platform::Vector3 EndPoint();
  SlotFill inFlightFill_;
};
