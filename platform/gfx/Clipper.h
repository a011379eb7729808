#pragma once
// Components that clip: whatever their object and everything below it draw is cut to their
// region, and touches outside it do not reach the widgets there. A component becomes one by
// also deriving from Clipper and being listed while it is enabled and active (OnEnable and
// OnDisable); the scene renderer and the widget hit tests look for the listed ones.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/gfx/Renderer.h"

namespace platform {

class Camera;
class GameObject;
class Transform;

class Clipper {
 public:
  // Its place in the list is freed (switched off, it keeps it).
  virtual ~Clipper();
  // The region in window pixels through the camera; false when it clips nothing now.
  virtual bool ClipFor(const Camera& camera, ClipRegion& out) const = 0;
  virtual bool ClipContains(const Vector3& world) const = 0;
};

// A place in the list of clippers. A clipper switched off keeps its place, so that what widgets
// keep about the places above them (bits of their indices) is still right when it is switched on
// again, as panels and lists do all the time; a place changes hands only once its clipper is gone
// (or every place the bits hold is taken; past those, places are not kept).
struct ListedClipper {
  const GameObject* object;  // null for a free place
  const Clipper* clipper;
  bool listed;  // false: switched off, or free
};
// How many places a widget keeps as bits (ListedClippersAbove): the first ones.
inline constexpr size_t kClipperPlacesInBits = 64;
void ListClipper(const GameObject* object, const Clipper* clipper);
void UnlistClipper(const Clipper* clipper);
// The places in their order; only those `listed` clip.
const std::vector<ListedClipper>& ListedClippers();
namespace detail {
inline uint64_t listedClippersStamp = 1;
}  // namespace detail
// Moves whenever a place is added or given to another clipper (an index may then name another
// object), not when a clipper is switched off or on in its own place.
inline uint64_t ListedClippersStamp() {
  return detail::listedClippersStamp;
}

// False when a listed clipper on the object or above it leaves the world point out.
bool IsVisibleAt(const GameObject& object, const Vector3& world);
// The same rule for many objects at one point: the objects whose clippers leave the point out,
// asked once, and then for each object whether one of them stands on it or above it.
void ClippersHiding(const Vector3& world, std::vector<const Transform*>& out);
bool IsHiddenBy(const GameObject& object, const std::vector<const Transform*>& hiding);

}  // namespace platform
