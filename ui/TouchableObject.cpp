/*
 * Routes each finger's events to the touchables that lay under it when it went down. Began fixes
 * the target list, later events reuse it wherever the finger has moved, and Ended drops it. The
 * lists live in one static map keyed by finger id, shared by all callers.
 */
#include "ui/TouchableObject.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/Collider2D.h"
#include "platform/input/PhysicsWorld2D.h"

namespace {

std::map<int, std::vector<platform::Handle<TouchableObject>>>& Fingers() {
  static std::map<int, std::vector<platform::Handle<TouchableObject>>> fingers;
  return fingers;
}

std::vector<platform::Handle<TouchableObject>> TouchablesAt(const platform::Vector3& world) {
  std::vector<TouchableObject*> found;
  for (platform::Collider2D* collider : platform::Physics2D::OverlapPointAll(world.xy())) {
    auto* touchable = collider->GetComponent<TouchableObject>();
    if (touchable == nullptr || !touchable->isActiveAndEnabled()) continue;
    // An object with several colliders under the point is listed once.
    if (std::find(found.begin(), found.end(), touchable) == found.end()) found.push_back(touchable);
  }
  std::stable_sort(found.begin(), found.end(), [](TouchableObject* a, TouchableObject* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  std::vector<platform::Handle<TouchableObject>> out;
  for (TouchableObject* t : found) {
    out.emplace_back(t);
    // The swallowing object itself still gets the touch; those behind it do not.
    if (t->swallowTouch) break;
  }
  return out;
}

}  // namespace

void TouchableObject::TouchAction(int fingerId, TouchType type, const platform::Vector3& world) {
  if (onTouch) onTouch(fingerId, type, world);
}

void TouchableObject::DispatchTouch(int fingerId, TouchType type, const platform::Vector3& world) {
  auto& fingers = Fingers();
  if (type == TouchType::Began) fingers[fingerId] = TouchablesAt(world);
  auto it = fingers.find(fingerId);
  // A move or end without a recorded Began is ignored.
  if (it == fingers.end()) return;
  // A copy: a touch action may start or end other fingers.
  std::vector<platform::Handle<TouchableObject>> targets = it->second;
  // Erased before the actions run, so a finger they start under the same id survives.
  if (type == TouchType::Ended) fingers.erase(it);
  for (const auto& handle : targets) {
    // Targets destroyed since the press are skipped.
    if (TouchableObject* target = handle.Get()) target->TouchAction(fingerId, type, world);
  }
}

void TouchableObject::ResetDispatch() {
  Fingers().clear();
}
