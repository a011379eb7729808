/*
 * Sends event-currency icons from a battlefield point to the HUD's counter. FlyInHUD adds the
 * total to amountFlying, spawns the icons and credits the currency at take-off.
 * OnObjectRecycledHandler then settles the icons as they come back, taking their value off
 * amountFlying and passing it to the counter. Low settings mode moves the counter's step from
 * landing to take-off.
 */
#include "battle/drops/HolidayCurrencyQueue.h"

#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/drops/HudSpace.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"
#include "ui/UILocationInfo.h"

using platform::Vector3;

namespace {

bool LowSettingsMode() {
  OptionsController* options = OptionsController::instance();
  return options && options->lowSettingsMode;
}

}  // namespace

void HolidayCurrencyDroppedItem::Start() {
  DroppedItem::Start();
  LoadSprite();
}

void HolidayCurrencyDroppedItem::Init(const ZVDouble& amount, Vector3 spawnPos, Vector3 flyToPos,
                                      DroppedItemType type, DroppedItemQueue* queue) {
  DroppedItem::Init(amount, spawnPos, flyToPos, type, queue);
  LoadSprite();
}

// Both Start and Init call this because the icon data may not be there yet. The flag is set only
// after a sprite was assigned, so a failed attempt leaves the next call free to try again.
void HolidayCurrencyDroppedItem::LoadSprite() {
  if (initialisedSprite || !sprite) return;
  const auto icon = HudHooks::Get().loadEventCurrencyIcon();
  if (!icon) return;
  sprite->SetSprite(platform::SpriteCollection::Get(icon->collection), icon->spriteName);
  initialisedSprite = true;
}

void HolidayCurrencyQueue::Awake() {
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  // The sum is static and outlives the queue, so a new queue must clear what an earlier one left.
  amountFlying = 0;
}

Vector3 HolidayCurrencyQueue::EndPoint() {
  if (!hasCachedEndPos) {
    HUD* hud = HUD::instance();
    platform::GameObject* counter = hud ? hud->eventCurrencyCounterButton.Get() : nullptr;
    // The fallback point is returned without being cached, so the next flight looks for the
    // counter again.
    if (!counter) return HudSpace::FromBattlefield({0, 8, 0});
    Vector3 shown = counter->transform()->position();
    if (auto* place = counter->GetComponent<UILocationInfo>())
      shown = place->GetBakedPosition(true);
    cachedEndPos = {shown.x + currencyIconOffset.x, shown.y + currencyIconOffset.y,
                    HudSpace::kIconDepth};
    hasCachedEndPos = true;
  }
  return cachedEndPos;
}

void HolidayCurrencyQueue::FlyInHUD(double totalAmount, const Vector3& beginPos, int itemsToSpawn) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // amounts.
  if (itemsToSpawn < 1 || !(totalAmount > 0)) return;
  amountFlying += totalAmount;
  const Vector3 end = EndPoint();
  // Icons start at z -76.1 and end at -76.
  SpawnAndFlyHelper(this, ZVDouble(totalAmount), itemsToSpawn,
                    HudSpace::FromBattlefield(beginPos, end.z - 0.1f), end,
                    DroppedItemType::holidayCurrency, HudSpace::kHudLayer);
  HUD* hud = HUD::instance();
  if (hud) hud->ShowEventCurrencyCounter(true, 5);
  // The credit drops the fraction: 12.7 credits 12.
  DropsHooks::Get().addHolidayCurrency(static_cast<int>(std::trunc(totalAmount)));
  if (LowSettingsMode() && hud) {
    hud->AddEventCurrencyCounter(static_cast<float>(totalAmount));
    hud->PulseResourceSprite(true);
  }
}

void HolidayCurrencyQueue::OnObjectRecycledHandler(DroppedItem* item) {
  // A settled item has value zero, so recycling it a second time changes nothing.
  if (!item || !(item->value > ZVDouble(0))) return;
  const double carried = static_cast<double>(item->value);
  amountFlying -= carried;
  // Subtracting doubles can leave a small remainder: 0.3 rounds to 0 and is cleared, as is a
  // negative rest.
  if (std::nearbyint(amountFlying) <= 0) amountFlying = 0;
  item->value = ZVDouble(0);
  // In low-power mode the counter already took the whole amount.
  if (LowSettingsMode()) return;
  if (HUD* hud = HUD::instance()) {
    hud->AddEventCurrencyCounter(static_cast<float>(carried));
    hud->PulseResourceSprite(true);
  }
}
