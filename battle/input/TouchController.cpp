/*
 * Reads the platform's touches once per frame and sends each tracked finger on through touchEvent.
 * ReadTouches decides which fingers are tracked, converts their positions to world points and
 * stores the start and recent points that the getters answer from. Two hooks filled here let the
 * sword master and interface code subscribe without holding the controller; both look it up at the
 * moment a listener connects.
 */
#include "battle/input/TouchController.h"

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "server/ServerLoadState.h"
#include "ui/TouchControllerHooks.h"

namespace {

// The sword master follows the swipe hits.
const bool kFilled = [] {
  // This runs during static initialisation, before a scene has a controller, so the slot gets a
  // function that searches later and returns an empty connection if there is none.
  PlayerControllerHooks::Get().connectSwipeAttacked =
      [](std::function<void(platform::Vector3)> handler) {
        TouchController* touch = TouchController::instance();
        return touch ? touch->SwipeAttackedDelegate.Connect(std::move(handler))
                     : platform::Connection();
      };
  return true;
}();

}  // namespace

using platform::Vector2;
using platform::Vector3;

TouchController::TouchController() {
  hookFills_.push_back(
      FillSlot(&TouchControllerHooks::connectTouchEvent, [](TouchControllerHooks::Handler handler) {
        TouchController* controller = TouchController::instance();
        if (!controller) return WorldTouchFeed::Connect(std::move(handler));
        return controller->touchEvent.Connect(
            [handler = std::move(handler)](int id, TouchType type, Vector3 position) {
              handler(id, type, position);
            });
      }));
}

platform::Vector2 TouchController::GetTouchBeganPosition(int touchIndex) const {
  // ReadTouches keeps the entry when a finger lifts, so its start point stays readable until the
  // same id begins again.
  auto it = beginTouchPositions.find(touchIndex);
  return it == beginTouchPositions.end() ? Vector2() : it->second;
}

platform::Vector2 TouchController::GetTouchVelocity(int touchIndex) const {
  auto it = previousFrameTouchPositions.find(touchIndex);
  const float dt = platform::Time::deltaTime();
  // dt is a divisor below, so a frame with no elapsed time gives zero, as does an unknown finger.
  if (it == previousFrameTouchPositions.end() || dt <= 0) return Vector2();
  const Vector2 newest = it->second[static_cast<size_t>(currentFrame)];
  const Vector2 oldest = it->second[static_cast<size_t>((currentFrame + 1) % framesToKeep)];
  return (newest - oldest) * (1.0f / (framesToKeep * dt));
}

void TouchController::LateUpdate() {
  ReadTouches();
}

void TouchController::ReadTouches() {
  platform::Camera* camera = platform::Camera::main();
  if (!camera || !ServerLoadState::Get().isGameLoaded()) return;
  const int count = platform::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const platform::Touch touch = platform::Input::GetTouch(i);
    const int id = touch.fingerId;
    // Only Began can add a finger. One that lands while two are tracked falls through to the
    // contains test, which skips its later phases as well.
    if (touch.phase == platform::TouchPhase::Began &&
        static_cast<int>(activeTouchIDs.size()) < MAX_TOUCHES) {
      activeTouchIDs.insert(id);
    } else if (!activeTouchIDs.contains(id)) {
      continue;
    }
    const bool ended =
        touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
    // Erasing here lets a finger read later in this pass take the free place; the Ended event is
    // still sent below.
    if (ended) activeTouchIDs.erase(id);

    const Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    const Vector2 point{world.x, world.y};
    TouchType type = TouchType::Moved;
    if (touch.phase == platform::TouchPhase::Began) type = TouchType::Began;
    if (ended) type = TouchType::Ended;

    if (type == TouchType::Began) {
      beginTouchPositions[id] = point;
      auto& ring = previousFrameTouchPositions[id];
      // Filling all five slots makes the velocity start at zero, with no jump from an earlier
      // touch that had the same id.
      ring.fill(point);
    } else {
      previousFrameTouchPositions[id][static_cast<size_t>(currentFrame)] = point;
    }
    touchEvent.Invoke(id, type, Vector3{point.x, point.y, 0});
  }
  // One index serves all fingers, so it advances once per pass, after the loop: 3, 4, then 0.
  currentFrame = (currentFrame + 1) % framesToKeep;
}

// After the limiter; before the manager and the swipe surface, which subscribe to its events.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("LimitInputScriptUpdate"), TouchController);
