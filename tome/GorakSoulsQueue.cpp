/*
 * Flies soul icons to the HUD counter and keeps the number shown in step with them. A reward
 * reaches FlyInHUD through a hook; it adds the amount to the shared in-flight total, sets the
 * counter back by that total and launches the icons. As an icon is recycled, its share moves from
 * the in-flight total to the counter. The souls must already be credited in GorakSoulsModel when
 * the flight starts, because the counter is derived from the souls held. The icon template and the
 * HUD's counter slot are registered during static initialisation.
 */
#include "tome/GorakSoulsQueue.h"

#include <algorithm>

#include "battle/drops/HudSpace.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "rewards/RewardHooks.h"
#include "tome/GorakSoulsModel.h"
#include "ui/HudCounterHooks.h"

using platform::GameObject;
using platform::Vector3;

// After the HUD, whose counter the souls fly to.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakSoulsModel", "Hud"), GorakSoulsQueue);

namespace {

// Shared by the flying icon and the HUD counter, so both show the same picture.
constexpr const char* kPrestigeCollection = "PrestigeCollection";
constexpr const char* kSoulFrame = "IconGorakSouls";

GameObject* MakeSoul(GameObject* parent) {
  GameObject* go = GameObject::Create("GorakSoul", parent);
  go->AddComponent<DroppedItem>()->flightEase = DroppedItem::FlyingCurve::Magical;
  GameObject* look = GameObject::Create("Look", go);
  auto* sprite = look->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kPrestigeCollection), kSoulFrame);
  sprite->showName = false;
  sprite->size = {0.6f, 0.6f};
  sprite->sortingOrder = 30;
  return go;
}

// Registered under the same path that Awake falls back to when no template was set.
const platform::TemplateRegistration kSoulTemplate(GorakSoulsQueue::kTemplate, MakeSoul);

// The HUD's souls counter is ours; the HUD builds its frame and asks for the component.
const bool kSoulsCounterSlot = [] {
  // The bool exists to run this lambda during static initialisation, which fills the slot before a
  // HUD asks for it.
  HudCounterHooks::Get().addGorakSoulsDisplay = [](GameObject* go) -> CurrencyDisplay* {
    return go->AddComponent<GorakSoulsCurrencyDisplay>();
  };
  return true;
}();

}  // namespace

void GorakSoulsCurrencyDisplay::Awake() {
  CurrencyDisplay::Awake();
  // The soul's own picture in place of the HUD frame the counter was built with.
  if (platform::Sprite* icon = sprite.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get(kPrestigeCollection), kSoulFrame);
  }
}

void GorakSoulsQueue::Awake() {
  // Defaults go in before the base Awake so that it finds them set; a template or container
  // assigned earlier is kept.
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  if (!objectContainer) objectContainer = gameObject();
  objectCount = kMaxItems;
  DroppedItemQueue::Awake();
  SetInstance(this);
  // The total is static and outlives a queue, so souls left in flight by an earlier one must not
  // be subtracted from the new counter.
  amountFlying = ZVDouble::Zero;
  // Prestiges and rewards fly what they granted from the origin, at most ten icons.
  hookFills_.push_back(FillSlot(&RewardHooks::flyGorakSouls, [](int souls) {
    // One icon per soul up to ten: 3 souls fly as 3 icons of 1, and 25 as 10 icons of 2.5.
    if (souls >= 1) FlyInHUD(ZVDouble(souls), {}, std::min(souls, kMaxItems));
  }));
}

void GorakSoulsQueue::OnDestroy() {
  // The reward hook is let go before the base class tears the queue down.
  hookFills_.clear();
  DroppedItemQueue::OnDestroy();
}

GorakSoulsCurrencyDisplay* GorakSoulsQueue::Display() {
  if (!display) display = HudSpace::FindDisplay<GorakSoulsCurrencyDisplay>();
  return display;
}

Vector3 GorakSoulsQueue::EndPoint() {
  if (!hasCachedEndPos) {
    // The position is cached only once the counter could be located; until then a fixed
    // battlefield point serves, and the next call tries again.
    hasCachedEndPos = HudSpace::CounterEnd(Display(), cachedEndPos);
    if (!hasCachedEndPos) return HudSpace::FromBattlefield({0, 8, 0});
  }
  return cachedEndPos;
}

ZVDouble GorakSoulsQueue::DisplayedSouls() const {
  // Needed because Display() stores the counter it finds; nothing else is changed through it.
  auto* self = const_cast<GorakSoulsQueue*>(this);
  if (GorakSoulsCurrencyDisplay* counter = self->Display()) return counter->displayValue;
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  return ZVDouble(souls ? souls->GorakSouls() : 0) - amountFlying;
}

void GorakSoulsQueue::FlyInHUD(const ZVDouble& totalAmount, Vector3 beginPos, int itemsToSpawn) {
  GorakSoulsQueue* queue = instance();
  if (!queue || itemsToSpawn < 1 || !(totalAmount > ZVDouble::Zero)) return;
  // Added before the shown value is worked out, so flights still under way are held back too. With
  // 125 held after a gain of 25 the counter starts at 100; a further 5 before any icon lands gives
  // 130 - 30, again 100.
  amountFlying = amountFlying + totalAmount;
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  ZVDouble shown = ZVDouble(souls ? souls->GorakSouls() : 0) - amountFlying;
  // Keeps the counter from going negative when more is in flight than is held.
  if (shown < ZVDouble::Zero) shown = ZVDouble::Zero;
  if (GorakSoulsCurrencyDisplay* counter = queue->Display()) counter->SetDisplayValue(shown);
  SpawnAndFlyHelper(queue, totalAmount, itemsToSpawn, HudSpace::FromBattlefield(beginPos), queue->EndPoint(),
                    DroppedItemType::gorakSouls, HudSpace::kHudLayer);
}

void GorakSoulsQueue::CollectAllItems() {
  if (GorakSoulsQueue* queue = instance()) queue->RecycleAll();
}

void GorakSoulsQueue::ItemBeginFlying(DroppedItem* item, bool isHUD) {
  if (!item) return;
  if (!isHUD) MoveFlyingItemToHud(item);
  if (GorakSoulsCurrencyDisplay* counter = Display()) counter->ShowCounter(true, kCounterShowSeconds);
}

void GorakSoulsQueue::OnObjectRecycledHandler(DroppedItem* item) {
  // An icon without a value has nothing to deliver, which also covers one whose share was already
  // counted.
  if (!item || !(item->value > ZVDouble::Zero)) return;
  // Falls by exactly what the counter gains below, so shown plus flying stays equal to the held
  // souls. It is done even when there is no counter.
  amountFlying = amountFlying - item->value;
  GorakSoulsCurrencyDisplay* counter = Display();
  if (counter) {
    counter->AddToDisplayValue(item->value);
    counter->PulseSprite();
  }
  // Cleared so that recycling the same icon again cannot add its share twice.
  item->value = ZVDouble::Zero;
  // Relies on the icon being handled no longer counting as live. With overlapping flights this
  // waits for the last icon of them all. For example, 11 souls on 10 icons are shares of 1.1,
  // which binary fractions cannot hold exactly.
  if (LiveCount() == 0) {
    // The shares of an uneven split leave a rounding remainder: the last icon shows the held
    // souls exactly.
    amountFlying = ZVDouble::Zero;
    const GorakSoulsModel* souls = GorakSoulsModel::instance();
    if (counter && souls) counter->SetDisplayValue(ZVDouble(souls->GorakSouls()));
  }
}
