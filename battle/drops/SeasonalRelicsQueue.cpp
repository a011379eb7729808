/*
 * Flies relic icons to their HUD counter and keeps the sum still in the air. FlyInHUD raises
 * amountFlying, the hook slot filled in Awake reports it to the player code, and
 * OnObjectRecycledHandler lowers it as icons return. The static sum starts at zero with each new
 * queue.
 */
#include "battle/drops/SeasonalRelicsQueue.h"

#include "battle/drops/HudSpace.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "ui/CurrencyDisplay.h"

using platform::Vector3;

void SeasonalRelicsQueue::Awake() {
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  amountFlying = ZVDouble(0);
  inFlightFill_ = FillSlot(&PlayerHooks::seasonalRelicsInFlight,
                           [] { return SeasonalRelicsQueue::amountFlying; });
}

void SeasonalRelicsQueue::OnDestroy() {
  inFlightFill_.Reset();
  DroppedItemQueue::OnDestroy();
}

Vector3 SeasonalRelicsQueue::EndPoint() {
  if (!hasCachedEndPos) {
    if (!display) display = HudSpace::FindDisplay<SeasonalRelicsCurrencyDisplay>();
    // The flag stays false without a counter, so a later flight searches again.
    hasCachedEndPos = HudSpace::CounterEnd(display, cachedEndPos);
    if (!hasCachedEndPos) return HudSpace::FromBattlefield({0, 8, 0});
  }
  return cachedEndPos;
}

void SeasonalRelicsQueue::FlyInHUD(const ZVDouble& totalAmount, const Vector3& beginPos,
                                   int itemsToSpawn) {
  if (itemsToSpawn < 1 || !(totalAmount > ZVDouble(0))) return;
  // Added before the spawn, so an icon coming back finds its share already in the sum.
  amountFlying += totalAmount;
  SpawnAndFlyHelper(this, totalAmount, itemsToSpawn, HudSpace::FromBattlefield(beginPos),
                    EndPoint(), DroppedItemType::seasonalRelics, HudSpace::kHudLayer);
}

void SeasonalRelicsQueue::CollectAllItems() {
  if (SeasonalRelicsQueue* queue = instance()) queue->RecycleAll();
}

void SeasonalRelicsQueue::ItemBeginFlying(DroppedItem* item, bool isHUD) {
  if (!item) return;
  if (!isHUD) MoveFlyingItemToHud(item);
  if (display) display->ShowCounter(true, 5);
}

void SeasonalRelicsQueue::OnObjectRecycledHandler(DroppedItem* item) {
  if (!item || !(item->value > ZVDouble(0))) return;
  amountFlying -= item->value;
  // Rounding leftovers must never hide relics for good.
  if (!(ZVDouble::Round(amountFlying, 0, MidpointRounding::ToEven) > ZVDouble(0)))
    amountFlying = ZVDouble(0);
  // Zero marks the item as settled; a repeat call returns at the top.
  item->value = ZVDouble(0);
  // Adds zero because the relics were credited before take-off; passing the item's value would
  // credit them twice.
  if (PlayerModel* player = PlayerModel::instance())
    player->wallet().AddSeasonalRelics(ZVDouble(0));
  if (display) display->PulseSprite();
}
