/*
 * Answers ray and point queries by testing each registered collider in turn, so the cost of a
 * query grows with the number of colliders. The queries meet in SortedHits, which filters by
 * layer, shape and depth and then sorts by distance from the origin. The world holds plain
 * pointers and owns none of them, so a collider has to be removed before it is destroyed.
 * Physics2D forwards to the world given to SetCurrent and returns empty results while there is
 * none.
 */
#include "platform/input/PhysicsWorld2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"

namespace platform {

void PhysicsWorld2D::Add(Collider2D* collider) {
  // Taking it out first keeps a collider in the list once and makes a repeated Add the newest:
  // with [A, B], Add(A) gives [B, A].
  Remove(collider);
  colliders_.push_back(collider);
}

void PhysicsWorld2D::Remove(Collider2D* collider) {
  std::erase(colliders_, collider);
}

namespace {

// Nearest first, and on equal distances in the order given, as a stable sort by distance leaves
// them. A touch finds a few hits: they are sorted in place (the library's sort takes a buffer
// each time); a NaN distance, which orders nothing, still takes the library's sort.
void SortNearestFirst(std::vector<RaycastHit2D>& hits) {
  for (const RaycastHit2D& hit : hits) {
    if (hit.distance != hit.distance) {
      std::stable_sort(hits.begin(), hits.end(),
                       [](const RaycastHit2D& a, const RaycastHit2D& b) {
                         return a.distance < b.distance;
                       });
      return;
    }
  }
  // Insertion sort. The strict < stops at an equal distance, which keeps ties in order: 5, 2a, 2b
  // becomes 2a, 2b, 5. The hit is copied out because the shifting overwrites its slot.
  for (size_t i = 1; i < hits.size(); ++i) {
    const RaycastHit2D hit = hits[i];
    size_t j = i;
    for (; j > 0 && hit.distance < hits[j - 1].distance; --j) hits[j] = hits[j - 1];
    hits[j] = hit;
  }
}

// One list reused by the queries so that its capacity survives between them. Its content lasts
// only until the next query that borrows it, so callers copy out what they return, and two threads
// must not query at once.
std::vector<RaycastHit2D>& ScratchHits() {
  static std::vector<RaycastHit2D> hits;
  return hits;
}

}  // namespace

void PhysicsWorld2D::SortedHits(const Vector3& origin, int layerMask,
                                std::vector<RaycastHit2D>& hits) const {
  hits.clear();
  Vector2 p{origin.x, origin.y};
  // Walk newest first so that the stable sort keeps "added last" ahead on equal z.
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
    Collider2D* c = *it;
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
    if (!c->OverlapPoint(p)) continue;
    float z = c->transform()->position().z;
    // A collider exactly at the origin's z still counts, with distance 0. From z = -10, one at 5
    // is kept with distance 15 and one at -12 is skipped.
    if (z < origin.z) continue;
    hits.push_back({c, p, z - origin.z});
  }
  SortNearestFirst(hits);
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(const Vector3& origin, int layerMask) const {
  std::vector<RaycastHit2D> hits;
  SortedHits(origin, layerMask, hits);
  return hits;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector3& origin, int layerMask) const {
  std::vector<RaycastHit2D>& hits = ScratchHits();
  SortedHits(origin, layerMask, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

void PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask,
                                     std::vector<Collider2D*>& out) const {
  out.clear();
  std::vector<RaycastHit2D>& hits = ScratchHits();
  // Every z counts for an overlap test.
  SortedHits({point.x, point.y, -1e30f}, layerMask, hits);
  for (const RaycastHit2D& hit : hits) out.push_back(hit.collider);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
  std::vector<Collider2D*> out;
  OverlapPointAll(point, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) const {
  RaycastHit2D hit = Raycast({point.x, point.y, -1e30f}, layerMask);
  return hit.collider;
}

namespace {
PhysicsWorld2D* g_current = nullptr;
PhysicsWorld2D* Current() { return g_current; }
}  // namespace

PhysicsWorld2D* PhysicsWorld2D::Current() {
  return g_current;
}

// The pointer is not owned: set another world or null before the current one is destroyed.
void PhysicsWorld2D::SetCurrent(PhysicsWorld2D* physics) {
  g_current = physics;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  return Current() ? Current()->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  return Current() ? Current()->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) {
  if (PhysicsWorld2D* world = Current()) {
    world->OverlapPointAll(point, layerMask, out);
  } else {
    // Without a world the caller's reused vector must still lose the hits of its previous query.
    out.clear();
  }
}

RaycastHit2D Physics2D::Raycast(const Vector3& origin, int layerMask) {
  return Current() ? Current()->Raycast(origin, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::RaycastFromScreen(Vector2 screen,
                                          const std::function<Vector3(Vector2)>& screenToWorld,
                                          int layerMask) {
  // Calling an empty std::function would throw, so a missing conversion counts as no hit.
  if (!screenToWorld) return {};
  return Raycast(screenToWorld(screen), layerMask);
}

}  // namespace platform
