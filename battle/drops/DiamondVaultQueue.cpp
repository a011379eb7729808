/*
 * Flies diamond icons to the vault's counter and makes the shown number climb as they land.
 * FlyInHUD adds the increment to a running total in flight, and each returning icon takes its
 * share off again. The counter then shows the real vault count less whatever is still on its way.
 */
#include "battle/drops/DiamondVaultQueue.h"

#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/drops/HudSpace.h"
#include "ui/CurrencyDisplay.h"

using platform::Vector3;

void DiamondVaultQueue::Awake() {
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  amountFlying = ZVDouble(0);
}

Vector3 DiamondVaultQueue::EndPoint() {
  // Infinite coordinates mean that no end point is known yet. The fallback below is not cached, so
  // a later call looks for the counter again.
  const bool cached = std::isfinite(cachedEndPos.x) && std::isfinite(cachedEndPos.y) &&
                      std::isfinite(cachedEndPos.z);
  if (!cached) {
    if (!display) display = HudSpace::FindDisplay<DiamondVaultCurrencyDisplay>();
    Vector3 end;
    if (!HudSpace::CounterEnd(display, end)) return HudSpace::FromBattlefield({0, 8, 0});
    cachedEndPos = end;
  }
  return cachedEndPos;
}

void DiamondVaultQueue::FlyInHUD(double initialAmount, double incAmount, const Vector3& beginPos,
                                 int itemsToSpawn) {
  if (!display) display = HudSpace::FindDisplay<DiamondVaultCurrencyDisplay>();
  if (display) display->SetAmount(ZVDouble(initialAmount));
  amountFlying += ZVDouble(incAmount);
  SpawnAndFlyHelper(this, ZVDouble(incAmount), itemsToSpawn, HudSpace::FromBattlefield(beginPos),
                    EndPoint(), DroppedItemType::diamond, HudSpace::kHudLayer);
}

void DiamondVaultQueue::CollectAllItems() {
  if (DiamondVaultQueue* queue = instance()) queue->RecycleAll();
}

void DiamondVaultQueue::ItemBeginFlying(DroppedItem* item, bool isHUD) {
  if (!item) return;
  if (!isHUD) MoveFlyingItemToHud(item);
  if (display) display->ShowCounter(true, 5);
}

void DiamondVaultQueue::OnObjectRecycledHandler(DroppedItem* item) {
  if (!item || !(item->value > ZVDouble(0))) return;
  amountFlying -= item->value;
  // A remainder that rounds to zero, such as 0.4, is cleared so that fractions from splitting do
  // not linger.
  if (!(ZVDouble::Round(amountFlying, 0, MidpointRounding::ToEven) > ZVDouble(0))) {
    amountFlying = ZVDouble(0);
  }
  item->value = ZVDouble(0);
  if (display) {
    // With 100 in the vault and 30 still flying, the counter shows 70.
    display->SetAmount(ZVDouble(DropsHooks::Get().diamondVaultCount()) - amountFlying);
    display->PulseSprite();
  }
}
