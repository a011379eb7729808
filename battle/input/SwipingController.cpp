/*
 * Turns a drag or a hold on the battlefield surface into attacks. Two flags gate it:
 * isSwipingAllowed follows game load and prestige, isSwipingEnabled follows the perk, and
 * DragAction ignores touches unless both are set. Moves add up distance until an attack is due,
 * while a routine repeats attacks for a resting finger; both go through Attack. Clearing either
 * flag through the handlers or setters also stops the hold, since the routine does not read the
 * flags.
 */
#include "battle/input/SwipingController.h"

#include <algorithm>

#include "battle/input/BattleInputHooks.h"
#include "battle/input/LimitInputScript.h"
#include "battle/input/TouchController.h"
#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputSystem.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"

using platform::Vector3;

void SwipingController::Awake() {
  DraggableObject::Awake();
  BattleInputHooks& hooks = BattleInputHooks::Get();
  connections_.push_back(
      ServerLoadState::Get().connectGameLoaded([this] { isSwipingAllowed = true; }));
  connections_.push_back(GameEvents::PrePrestige().Connect([this] {
    isSwipingAllowed = false;
    StopHold();
  }));
  // keepSwipingEnabled_ is applied only here, so setting it has no effect until the next perk
  // change.
  connections_.push_back(hooks.connectPowerOfSwipeStatusChanged([this](bool enabled) {
    isSwipingEnabled = enabled || keepSwipingEnabled_;
    if (!isSwipingEnabled) StopHold();
    UpdateSwipingTrailColor(BattleInputHooks::Get().powerOfSwipeStackCount());
  }));
}

void SwipingController::OnDestroy() {
  // The handlers capture this, so their connections must not outlive the object.
  connections_.clear();
}

// The argument is ignored: pausing and resuming both end the hold.
void SwipingController::OnApplicationPause(bool) {
  StopHold();
}

void SwipingController::SetSwipingEnabled(bool enabled) {
  isSwipingEnabled = enabled;
  if (!enabled) StopHold();
}

void SwipingController::SetSwipingAllowed(bool allowed) {
  isSwipingAllowed = allowed;
  if (!allowed) StopHold();
}

void SwipingController::CheckHoldCoroutine(bool keep) {
  if (!keep) StopHold();
}

void SwipingController::ToggleDefaultTrailColor(bool useDefault) {
  useDefaultColor = useDefault;
  UpdateSwipingTrailColor(BattleInputHooks::Get().powerOfSwipeStackCount());
}

void SwipingController::UpdateSwipingTrailColor(int stackCount) {
  if (trailColors.empty()) return;
  int index = 0;
  if (!useDefaultColor && stackCount - 1 >= 0) {
    // One stack uses entry 0, and counts past the list use its last colour: 9 stacks with three
    // colours give index 2.
    index = std::min(stackCount - 1, static_cast<int>(trailColors.size()) - 1);
  }
  trailColor = trailColors[static_cast<size_t>(index)];
}

void SwipingController::DragAction(TouchType type, const Vector3& position) {
  if (!isSwipingEnabled || !isSwipingAllowed) return;
  switch (type) {
    case TouchType::Began:
      totalDistance = 0;
      lastPosition = position.xy();
      StopHold();
      StartHold(position);
      break;
    case TouchType::Moved: {
      const float d = (position.xy() - lastPosition).Magnitude();
      totalDistance += d;
      if (totalDistance > ServerVarsModel::swipeAttackSpeed) {
        // The excess is dropped, not carried over, and this happens even if the limiter then
        // refuses the attack.
        totalDistance = 0;
        Attack(position);
        StopHold();
      } else if (d < 0.01f && !coroutineRunning) {
        // An attack ends the running hold, so a finger that comes to rest afterwards starts a new
        // one here, at its present position.
        StartHold(position);
      }
      lastPosition = position.xy();
      trailEmitting = true;
      break;
    }
    case TouchType::Ended:
      StopHold();
      trailEmitting = false;
      break;
  }
  if (platform::ParticleSystem* ps = swipingPS.Get()) {
    ps->transform()->SetPosition({position.x, position.y, -85});
    ps->Play();
  }
}

bool SwipingController::Attack(const Vector3& position) {
  // A refused input returns before the swipe handler or the delegate's listeners hear of it.
  if (!LimitInputScript::IncrementTapCount()) return false;
  BattleInputHooks::Get().playerSwipeHandler(position);
  if (TouchController* controller = TouchController::instance()) {
    controller->SwipeAttackedDelegate.Invoke(position);
  }
  return true;
}

void SwipingController::StopHold() {
  if (holdCoroutine) {
    StopRoutine(holdCoroutine);
    holdCoroutine = {};
    // A stopped routine never reaches its own clearing of this flag, and a flag left true would
    // keep a resting finger from starting another hold.
    coroutineRunning = false;
  }
}

void SwipingController::StartHold(const Vector3& position) {
  holdCoroutine = StartRoutine(HoldSwipe(position));
}

// position is taken by value because the routine outlives the call that started it. The wait comes
// first, so a short touch ends without a hold attack.
platform::Routine SwipingController::HoldSwipe(Vector3 position) {
  coroutineRunning = true;
  while (true) {
    co_await platform::WaitForSeconds{kHoldInterval};
    // Ends the hold once no finger is down, even if no Ended touch reached DragAction.
    if (platform::Input::touchCount() == 0) {
      coroutineRunning = false;
      co_return;
    }
    if (Attack(position)) BattleInputHooks::Get().playTapEffect(position);
  }
}

namespace {

// The swipe surface covers the whole battlefield, behind everything else that takes touches.
void AddSwipingSurface(platform::Scene&) {
  platform::GameObject* go = platform::GameObject::Create("SwipingSurface");
  go->transform()->SetPosition({0, 0, 50});
  auto* collider = go->AddComponent<platform::BoxCollider2D>();
  // TouchManager looks for colliders under the finger, so this size bounds where a swipe can
  // start.
  collider->size = {60, 60};
  go->AddComponent<SwipingController>();
}

}  // namespace

// Subscribes to the touch controller's events; after the manager, where it has always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("TouchController", "TouchManager"),
                      SwipingController, AddSwipingSurface);
