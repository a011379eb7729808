#pragma once
// The Gorak souls on their way to the HUD souls counter after a prestige or a reward. The server
// has credited them already: the counter starts at the souls held minus those in flight and
// counts up by each icon's share as it lands, so it reaches the held souls with the last icon.
#include <vector>

#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"
#include "ui/CurrencyDisplay.h"

// The HUD's souls counter: it shows only what the queue sets.
class GorakSoulsCurrencyDisplay : public CurrencyDisplay {
 public:
  void InitAmount() override {}

 protected:
  void Awake() override;
};

class GorakSoulsQueue : public DroppedItemQueue, public SceneInstance<GorakSoulsQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/GorakSoul";
  static inline const platform::Vector3 iconOffset{-2.183f, 0, 0};
  static constexpr int kMaxItems = 10;
  static constexpr float kCounterShowSeconds = 5;

  // Souls still flying to the counter.
  static inline ZVDouble amountFlying;

  GorakSoulsCurrencyDisplay* display = nullptr;
  platform::Vector3 cachedEndPos;
  bool hasCachedEndPos = false;

  // Launches `itemsToSpawn` icons sharing `totalAmount` equally from `beginPos` (battlefield).
  static void FlyInHUD(const ZVDouble& totalAmount, platform::Vector3 beginPos, int itemsToSpawn);
  // Lands every icon in flight at once.
  static void CollectAllItems();

  // What the HUD counter shows.
  ZVDouble DisplayedSouls() const;
  int FlyingCount() const { return LiveCount(); }
  void ItemBeginFlying(DroppedItem* item, bool isHUD) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  platform::Vector3 EndPoint();
  GorakSoulsCurrencyDisplay* Display();
  std::vector<SlotFill> hookFills_;
};
