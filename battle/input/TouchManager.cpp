/*
 * Decides, when a finger lands, which objects it will control until it lifts, and passes its touch
 * events on to them. A HUD touch is stored as an empty optional and reaches nothing here; any
 * other gets the list of touchables under the point and also makes a tap. The swipe surface is
 * served ahead of the rest, and an object that swallows the touch ends the delivery. allTouchedGOs
 * holds the choice per finger, and Forget takes an object out of it.
 */
#include "battle/input/TouchManager.h"

#include <algorithm>
#include <typeinfo>

#include "battle/input/BattleInputHooks.h"
#include "battle/input/SwipingController.h"
#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Collider2D.h"
#include "platform/input/PhysicsWorld2D.h"
#include "ui/HUD.h"

using platform::Vector3;

void TouchManager::Awake() {
  layerMaskHUD = platform::LayerMask::GetMask({"HUD"});
  layerMaskMain = ~platform::LayerMask::GetMask({"NonTouchable"});
  // The subscription is made only if the controller exists by now, which is why the scene order at
  // the end places this component after it.
  if (TouchController* controller = TouchController::instance()) {
    touchConnection_ =
        controller->touchEvent.Connect([this](int id, TouchType type, Vector3 position) {
          TouchEventHandler(id, type, position);
        });
  }
}

void TouchManager::OnDestroy() {
  touchConnection_.Disconnect();
}

void TouchManager::TouchEventHandler(int touchIndex, TouchType type, const Vector3& position) {
  if (type == TouchType::Began) {
    // Checked on landing alone: a finger that starts on the HUD stays without targets even if it
    // slides onto the battlefield.
    if (TouchedHUD(position)) {
      allTouchedGOs[touchIndex] = std::nullopt;
    } else {
      Touched touched;
      for (TouchableObject* object : GetTouchableObject(position)) touched.emplace_back(object);
      allTouchedGOs[touchIndex] = std::move(touched);
      // The tap is made whatever touchables lie under the finger.
      BattleInputHooks::Get().playerTapHandler(position);
    }
  }
  auto entry = allTouchedGOs.find(touchIndex);
  // No entry means the landing was not seen, so a move or an end by itself does nothing.
  if (entry == allTouchedGOs.end()) return;
  if (entry->second) {
    ordered_.clear();
    for (const auto& handle : *entry->second) ordered_.push_back(handle.Get());
    if (ordered_.size() >= 2) {
      // A stable sort leaves objects that compare equal in the order in which they were found.
      std::stable_sort(ordered_.begin(), ordered_.end(), TouchableObjectComparer::Get());
    }
    bool swallowed = false;
    // typeid compares the exact type, so a class derived from SwipingController would be served by
    // the second loop, which runs only if the surface did not swallow the touch.
    for (TouchableObject* object : ordered_) {
      // A handler may destroy what it was handed; re-check before each call.
      if (!object || typeid(*object) != typeid(SwipingController)) continue;
      object->TouchAction(touchIndex, type, position);
      if (object->swallowTouch) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) {
      for (TouchableObject* object : ordered_) {
        if (!object || typeid(*object) == typeid(SwipingController)) continue;
        object->TouchAction(touchIndex, type, position);
        if (object->swallowTouch) break;
      }
    }
  }
  // Removed after delivery, so the objects still receive Ended. HUD entries are cleared here too.
  if (type == TouchType::Ended) allTouchedGOs.erase(touchIndex);
}

void TouchManager::Forget(const TouchableObject* object) {
  if (object == nullptr) return;
  for (auto& [finger, touched] : allTouchedGOs) {
    if (!touched) continue;
    std::erase_if(*touched, [object](const platform::Handle<TouchableObject>& handle) {
      return handle.Get() == object;
    });
  }
}

bool TouchManager::TouchedHUD(const Vector3& position) const {
  platform::Camera* main = platform::Camera::main();
  HUD* hud = HUD::instance();
  platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  // If either camera is missing, the touch counts as off the HUD and goes to the battlefield.
  if (!main || !hudCamera) return false;
  // The cameras have only the screen in common, so the point goes from world to screen through one
  // and back to world through the other.
  const Vector3 screen = main->WorldToScreenPoint(position);
  const Vector3 hudPoint = hudCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const platform::RaycastHit2D hit = platform::Physics2D::Raycast(
      {hudPoint.x, hudPoint.y, hudCamera->transform()->position().z}, layerMaskHUD);
  // A collider tagged tagMask does not count as HUD, so the touch passes to the battlefield. hit
  // comes first because collider is read only after a real hit.
  return hit && !hit.collider->gameObject()->CompareTag(tagMask);
}

std::vector<TouchableObject*> TouchManager::GetTouchableObject(const Vector3& position) const {
  std::vector<TouchableObject*> found;
  // Every depth counts: pickups lie nearer than the camera's own z.
  static std::vector<platform::Collider2D*> colliders;
  platform::Physics2D::OverlapPointAll({position.x, position.y}, layerMaskMain, colliders);
  for (platform::Collider2D* collider : colliders) {
    // One object can carry several touchables, and each is listed; ordering is left to
    // TouchEventHandler.
    for (TouchableObject* object : collider->gameObject()->GetComponents<TouchableObject>()) {
      found.push_back(object);
    }
  }
  return found;
}

// Subscribes to the touch controller's events.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TouchController"), TouchManager);
