#pragma once
// Diamond icons that count the diamond vault's display up after a prestige. They credit
// nothing: the vault's count belongs to the bundle offers.
#include <limits>

#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"

class CurrencyDisplay;

class DiamondVaultQueue : public DroppedItemQueue, public SceneInstance<DiamondVaultQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/VaultDiamond";
  static constexpr platform::Vector3 iconOffset{-2.183f, 0, 0};
  static inline ZVDouble amountFlying;

  // The vault's counter; the queue shows nothing on it without one.
  CurrencyDisplay* display = nullptr;
  platform::Vector3 cachedEndPos{-std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};

  void FlyInHUD(double initialAmount, double incAmount, const platform::Vector3& beginPos,
                int itemsToSpawn);
  static void CollectAllItems();
  void ItemBeginFlying(DroppedItem* item, bool isHUD) override;

 protected:
  void Awake() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  platform::Vector3 EndPoint();
};
