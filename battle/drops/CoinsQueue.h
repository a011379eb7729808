#pragma once
// Gold reaches the player as coins. DropInGame drops coins onto the battlefield, where they
// bounce and wait to be collected; FlyInGame sends them straight to the HUD's coin counter. The
// gold is credited when a coin arrives, or when everything pending is collected at once; an
// amount below 1 gold drops nothing.
#include <vector>

#include "battle/drops/CoinDropSource.h"
#include "battle/drops/CoinDroppedItem.h"
#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class CoinsQueue : public DroppedItemQueue, public SceneInstance<CoinsQueue> {
 public:
  using CoinDropSource = ::CoinDropSource;
  static constexpr const char* kTemplate = "Prefabs/Battle/Coin";

  // The HUD coin counter relative to the HUD's origin: where collected coins fly to on the
  // battlefield camera (both cameras show the same view size).
  platform::Vector3 coinCounterPosHUD{-3.2f, 8.4f, 0};

  // From one unit above the sword master.
  void DropInGame(const ZVDouble& totalAmount, CoinDropSource source, int itemsToSpawn,
                  bool isBigCoin);
  void DropInGame(const ZVDouble& totalAmount, const platform::Vector3& spawnPos,
                  CoinDropSource source, int itemsToSpawn, bool isBigCoin);
  void FlyInGame(const ZVDouble& totalAmount, const platform::Vector3& beginPos,
                 CoinDropSource source, int itemsToSpawn);
  // Returns every coin in use to the pool, which credits it.
  static void CollectAllItems();
  static int SetSpawnCount(const ZVDouble& total, int itemsToSpawn);
  static void MakeSmallCoins(Spawned coins);
  static void MakeBigCoins(Spawned coins);

  void ItemBeginFlying(DroppedItem* item, bool isHUD) override;
  // Reads the counter's place from the HUD.
  void UpdateCoinCounterPosition();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  std::vector<SlotFill> battleFills_;
  static void ShowCoinText(const CoinDroppedItem& coin, const platform::Vector3& at);
  PerItem ChargeCallback(CoinDropSource source, int split) const;
  platform::Connection coinIconConnection_;
};
