/*
 * Places objects in the world from values stored relative to their parents. A write to a local
 * value marks the subtree dirty, and the next WorldMatrix call recomposes that node after bringing
 * its ancestors up to date. World setters go the other way: they take the parent's world value out
 * and store what is left as a local one. Reparenting reads the world values first, relinks the
 * child lists, and only then writes them back through those setters.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

Transform::Affine Transform::LocalMatrix() const {
  // The cached trio starts at angle 0, cosine 1, sine 0, so an object that has not turned skips
  // cos and sin. Since -0 equals 0 here, going from 0 to -0 keeps the sine already cached.
  if (localEuler_.z != trigAngle_) {
    float r = localEuler_.z * kDegToRad;
    trigCos_ = std::cos(r);
    trigSin_ = std::sin(r);
    trigAngle_ = localEuler_.z;
  }
  float cs = trigCos_;
  float sn = trigSin_;
  Affine m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.sz = localScale_.z;
  m.tz = localPosition_.z;
  return m;
}

const Transform::Affine& Transform::WorldMatrix() const {
  if (!worldDirty_) return world_;
  const Affine m = LocalMatrix();
  if (parent_ == nullptr) {
    world_ = m;
  } else {
    // Recursion climbs to the nearest clean ancestor and cleans the chain on its way back, so this
    // node is never clean under a dirty parent.
    const Affine& q = parent_->WorldMatrix();
    Affine r;
    r.a = q.a * m.a + q.c * m.b;
    r.b = q.b * m.a + q.d * m.b;
    r.c = q.a * m.c + q.c * m.d;
    r.d = q.b * m.c + q.d * m.d;
    // The child's offset is turned and scaled by the parent before the parent's own offset is
    // added. Parent at (10, 0), turned 90 degrees, scale 2, child at (1, 0): the result is (10,
    // 2).
    r.tx = q.a * m.tx + q.c * m.ty + q.tx;
    r.ty = q.b * m.tx + q.d * m.ty + q.ty;
    r.sz = q.sz * m.sz;
    r.tz = q.sz * m.tz + q.tz;
    world_ = r;
  }
  worldDirty_ = false;
  return world_;
}

void Transform::MarkSubtreeDirty() {
  worldDirty_ = true;
  for (Transform* child : children_) {
    if (!child->worldDirty_) child->MarkSubtreeDirty();
  }
}

namespace {

// A world matrix applied to a point.
template <typename Affine>
[[gnu::always_inline]] inline Vector3 PointOf(const Affine& m, const Vector3& p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, m.sz * p.z + m.tz};
}

// The inverse of a world matrix applied to a point, written once for both paths below: given
// the plain matrix's constants the compiler drops only the exact steps (x * 1, x / 1, a test
// known true), so the result keeps every bit of the general computation, signed zeros included.
[[gnu::always_inline]] inline Vector3 InversePoint(float a, float b, float c, float d, float tx,
                                                   float ty, float sz, float tz, const Vector3& w) {
  float det = a * d - b * c;
  float x = w.x - tx;
  float y = w.y - ty;
  Vector3 out;
  // A zero determinant has no inverse, so x and y stay as Vector3 initializes them instead of
  // being divided by zero. Otherwise, for a parent at (10, 0), turned 90 degrees, scale 2, the
  // point (10, 4) gives det 4 and x = (2 * 4) / 4 = 2.
  if (det != 0) {
    out.x = (d * x - c * y) / det;
    out.y = (-b * x + a * y) / det;
  }
  out.z = sz != 0 ? (w.z - tz) / sz : 0;
  return out;
}

// An unturned, unscaled transform's world matrix: a = d = sz = 1, b = +0 and c = -0 (minus the
// sine of no turn). Most parents of moving objects are such containers. Read as the bits of the
// pairs (a, b) and (c, d), and of sz.
constexpr uint64_t kPlainAB = 0x000000003f800000u, kPlainCD = 0x3f80000080000000u;
// The bits of 1.0f. In the pairs above, the first member fills the low half, which is its place in
// memory on a little-endian machine.
constexpr uint32_t kOneBits = 0x3f800000u;

template <typename Bits, typename T>
Bits BitsAt(const T& m, size_t offset) {
  // Copied with memcpy because reading floats through an integer pointer would break the aliasing
  // rules.
  Bits b;
  std::memcpy(&b, reinterpret_cast<const char*>(&m) + offset, sizeof b);
  return b;
}

// A world matrix's inverse onto a point; inlined into SetPosition too, which most moving objects
// call every frame.
template <typename Affine>
[[gnu::always_inline]] inline Vector3 InverseOf(const Affine& m, const Vector3& w) {
  static_assert(offsetof(Affine, b) == offsetof(Affine, a) + 4 &&
                offsetof(Affine, d) == offsetof(Affine, c) + 4);
  // Bits are compared rather than floats because == takes -0 for +0, and a matrix whose zeros have
  // other signs must go through the general call to keep its result exact. The offsets tx, ty and
  // tz need no test: both calls pass them on.
  if (BitsAt<uint64_t>(m, offsetof(Affine, a)) == kPlainAB &&
      BitsAt<uint64_t>(m, offsetof(Affine, c)) == kPlainCD &&
      BitsAt<uint32_t>(m, offsetof(Affine, sz)) == kOneBits) {
    return InversePoint(1.0f, 0.0f, -0.0f, 1.0f, m.tx, m.ty, 1.0f, m.tz, w);
  }
  return InversePoint(m.a, m.b, m.c, m.d, m.tx, m.ty, m.sz, m.tz, w);
}

}  // namespace

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return PointOf(WorldMatrix(), p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& w) const {
  return InverseOf(WorldMatrix(), w);
}

bool Transform::HasZeroArea() const {
  const Affine& m = WorldMatrix();
  // The same determinant that InversePoint divides by, taken from the world matrix, so a flattened
  // ancestor counts too.
  return m.a * m.d - m.b * m.c == 0;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  Set(localPosition_, parent_ ? InverseOf(parent_->WorldMatrix(), world) : world);
}

void Transform::MoveBy(const Vector3& step) {
  if (parent_ == nullptr) {
    Set(localPosition_, localPosition_ + step);
    return;
  }
  const Affine& m = parent_->WorldMatrix();
  // The step is added in world space: under an unturned parent of scale 2, a step of 1 moves the
  // local position by 0.5.
  Set(localPosition_, InverseOf(m, PointOf(m, localPosition_) + step));
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  // Angles are summed axis by axis and not wrapped, so 270 under 180 reads 450. SetEulerAngles
  // undoes exactly this sum.
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(const Vector3& world) {
  Vector3 parentEuler = parent_ ? parent_->eulerAngles() : Vector3{};
  localEuler_ = world - parentEuler;
  Changed();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
  // These three depend on the old parent chain, so they must be read before parent_ changes.
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  Scene* oldScene = owner_->scene();
  if (parent_) {
    World::StalePlansFrom(parent_);
    parent_->owner_->EraseChild(this);
  } else if (oldScene) {
    oldScene->RemoveRoot(owner_);
  }
  parent_ = parent;
  ++parentsStamp_;
  if (parent_) parent_->owner_->AppendChild(this);
  // Needed even when the world position is kept: Set marks nothing if the local bits come out the
  // same, yet the chain above has changed.
  MarkSubtreeDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // A zero parent scale cannot be divided out, so the world scale is then stored as the local
    // one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Changed();
  }
  if (World* world = World::Current()) world->OnParentChanged(owner_, oldScene);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (Scene* s = owner_->scene()) {
    const auto& roots = s->roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

namespace {
template <typename T>
void MoveTo(std::vector<T>& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts places after the item was taken out. With two items and index 99, one is
  // left, so the item goes in at 1.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    World::StalePlansFrom(parent_);
    MoveTo(parent_->children_, this, index);
    parent_->owner_->RecountLaidOutChildBits();
  } else if (Scene* s = owner_->scene()) {
    MoveTo(s->roots_, owner_, index);
  }
}

void Transform::SetAsLastSibling() {
  // Far beyond a real child count; MoveTo clamps it to the end.
  SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform itself, so a transform counts as its own child here.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (t && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins and there is no backtracking: with two children called b,
    // "b/c" looks for c under the first one alone.
    for (Transform* child : t->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and answers null, not the transform itself.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

}  // namespace platform
