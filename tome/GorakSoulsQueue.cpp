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
  const ZVDouble share = totalAmount / ZVDouble(itemsToSpawn);
  for (int i = 0; i < itemsToSpawn; ++i) {
    queue->flying_.push_back({share, kFlightSeconds + kStaggerSeconds * static_cast<float>(i)});
  }
}

void GorakSoulsQueue::CollectAllItems() {
  GorakSoulsQueue* queue = instance();
  if (!queue) return;
  std::vector<Icon> landing;
  landing.swap(queue->flying_);
  for (Icon& icon : landing) queue->Land(icon);
}

void GorakSoulsQueue::Update() {
  if (flying_.empty()) return;
  const float dt = platform::Time::deltaTime();
  std::vector<Icon> landed;
  for (auto it = flying_.begin(); it != flying_.end();) {
    it->remaining -= dt;
    if (it->remaining <= 0) {
      landed.push_back(*it);
      it = flying_.erase(it);
    } else {
      ++it;
    }
  }
  for (Icon& icon : landed) Land(icon);
}

void GorakSoulsQueue::Land(Icon& icon) {
  amountFlying = amountFlying - icon.amount;
  displayed_ = displayed_ + icon.amount;
  if (flying_.empty()) {
    // The shares of an uneven split leave a rounding remainder: the last icon shows the held
    // souls exactly.
    amountFlying = ZVDouble::Zero;
    if (const GorakSoulsModel* souls = GorakSoulsModel::instance()) {
      displayed_ = ZVDouble(souls->GorakSouls());
    }
  }
  icon.amount = ZVDouble::Zero;
}
