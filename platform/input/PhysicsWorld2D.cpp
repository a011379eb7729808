#include "platform/input/PhysicsWorld2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"

namespace platform {

void PhysicsWorld2D::Add(Collider2D* collider) {
  Remove(collider);
  colliders_.push_back(collider);
}

void PhysicsWorld2D::Remove(Collider2D* collider) {
  std::erase(colliders_, collider);
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(const Vector3& origin, int layerMask) const {
  std::vector<RaycastHit2D> hits;
  Vector2 p{origin.x, origin.y};
  // Walk newest first so that the stable sort keeps "added last" ahead on equal z.
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
    Collider2D* c = *it;
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
    if (!c->OverlapPoint(p)) continue;
    float z = c->transform()->position().z;
    if (z < origin.z) continue;
    hits.push_back({c, p, z - origin.z});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector3& origin, int layerMask) const {
  auto hits = RaycastAll(origin, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
  std::vector<Collider2D*> out;
  // Every z counts for an overlap test.
  for (const RaycastHit2D& hit : RaycastAll({point.x, point.y, -1e30f}, layerMask)) {
    out.push_back(hit.collider);
  }
  return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) const {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

namespace {
PhysicsWorld2D* Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->physics() : nullptr;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  return Current() ? Current()->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  return Current() ? Current()->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(const Vector3& origin, int layerMask) {
  return Current() ? Current()->Raycast(origin, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::RaycastFromScreen(Vector2 screen,
                                          const std::function<Vector3(Vector2)>& screenToWorld,
                                          int layerMask) {
  if (!screenToWorld) return {};
  return Raycast(screenToWorld(screen), layerMask);
}

}  // namespace platform
