#include "tome/GorakSoulsQueue.h"

#include <algorithm>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Time.h"
#include "rewards/RewardHooks.h"
#include "tome/GorakSoulsModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakSoulsModel"), GorakSoulsQueue);

GorakSoulsQueue* GorakSoulsQueue::instance() {
  return _instance.Get();
}

void GorakSoulsQueue::Awake() {
  _instance = platform::Handle<GorakSoulsQueue>(this);
  amountFlying = ZVDouble::Zero;
  // Prestiges and rewards fly what they granted from the origin, at most ten icons.
  hookFills_.push_back(FillSlot(&RewardHooks::flyGorakSouls, [](int souls) {
    if (souls >= 1) FlyInHUD(ZVDouble(souls), {}, std::min(souls, kMaxItems));
  }));
}

void GorakSoulsQueue::OnDestroy() {
  hookFills_.clear();
  if (_instance.Get() == this) _instance = {};
}

void GorakSoulsQueue::FlyInHUD(const ZVDouble& totalAmount, platform::Vector3, int itemsToSpawn) {
  GorakSoulsQueue* queue = instance();
  if (!queue || itemsToSpawn < 1 || !(totalAmount > ZVDouble::Zero)) return;
  amountFlying = amountFlying + totalAmount;
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  queue->displayed_ = ZVDouble(souls ? souls->GorakSouls() : 0) - amountFlying;
  if (queue->displayed_ < ZVDouble::Zero) queue->displayed_ = ZVDouble::Zero;
  queue->flying_.Launch(totalAmount, itemsToSpawn, kFlightSeconds, kStaggerSeconds);
}

void GorakSoulsQueue::CollectAllItems() {
  GorakSoulsQueue* queue = instance();
  if (!queue) return;
  queue->flying_.LandAll([queue](Icon& icon) { queue->Land(icon); });
}

void GorakSoulsQueue::Update() {
  flying_.Advance(platform::Time::deltaTime(), [this](Icon& icon) { Land(icon); });
}

void GorakSoulsQueue::Land(Icon& icon) {
  amountFlying = amountFlying - icon.amount;
  displayed_ = displayed_ + icon.amount;
  if (flying_.Empty()) {
    // The shares of an uneven split leave a rounding remainder: the last icon shows the held
    // souls exactly.
    amountFlying = ZVDouble::Zero;
    if (const GorakSoulsModel* souls = GorakSoulsModel::instance()) {
      displayed_ = ZVDouble(souls->GorakSouls());
    }
  }
  icon.amount = ZVDouble::Zero;
}
