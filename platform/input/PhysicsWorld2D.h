#pragma once
// Point queries against the enabled colliders. "Nearest first" means nearest to a camera that
// looks along +z: the smallest world z first; on equal z, the most recently enabled first
// (what was added last is drawn on top).
#include <functional>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Vector3.h"

namespace platform {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;  // along z from the ray's origin
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D {
 public:
  // The running engine's colliders, which enabled colliders join and Physics2D asks; the engine
  // names them (none without one).
  static PhysicsWorld2D* Current();
  static void SetCurrent(PhysicsWorld2D* physics);

  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kEverything) const;
  std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                           int layerMask = LayerMask::kEverything) const;
  // The same into a vector the caller keeps, so a touch allocates nothing.
  void OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) const;
  // A ray from origin along +z; hits behind the origin are ignored.
  RaycastHit2D Raycast(const Vector3& origin, int layerMask = LayerMask::kEverything) const;
  std::vector<RaycastHit2D> RaycastAll(const Vector3& origin,
                                       int layerMask = LayerMask::kEverything) const;

 private:
  // The hits nearest first; on equal distances, newest collider first.
  void SortedHits(const Vector3& origin, int layerMask, std::vector<RaycastHit2D>& hits) const;

  std::vector<Collider2D*> colliders_;
};

// Static access to the running engine's queries. screenToWorld is the camera's conversion
// (gfx owns cameras); the ray starts at the world point it gives.
class Physics2D {
 public:
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kEverything);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  int layerMask = LayerMask::kEverything);
  static void OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out);
  static RaycastHit2D Raycast(const Vector3& origin, int layerMask = LayerMask::kEverything);
  static RaycastHit2D RaycastFromScreen(Vector2 screen,
                                        const std::function<Vector3(Vector2)>& screenToWorld,
                                        int layerMask = LayerMask::kEverything);
};

}  // namespace platform
