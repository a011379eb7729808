#pragma once
// Position, rotation about z and scale of a GameObject relative to its parent, and the tree of
// children in sibling order. World values are composed from the parent chain (2D affine in x/y;
// z adds up) and kept until this transform or one above it changes. Rotations about x and y are
// stored but do not affect placement.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

class Transform {
 public:
  GameObject* gameObject() const { return owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { Set(localPosition_, p); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { Set(localScale_, s); }
  // Euler angles in degrees.
  const Vector3& localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const Vector3& e) { Set(localEuler_, e); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  // SetPosition(position() + worldStep) in one call, every bit the same: what moves by a
  // velocity each frame reads its parent's matrix once.
  void MoveBy(const Vector3& worldStep);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& world);
  // Product of the scales up the chain (exact without rotation).
  Vector3 lossyScale() const;

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Scaled to nothing in x or y (no world point maps back): such an object covers no area, and
  // hit tests answer no instead of treating every point as its origin.
  bool HasZeroArea() const;

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps world position, rotation and (approximately) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // Moves whenever an object gets another parent, so that what is kept about an object's
  // parents (a widget's clippers) knows when to be worked out again.
  static uint64_t ParentsStamp() { return parentsStamp_; }

 private:
  friend class GameObject;
  friend class World;
  explicit Transform(GameObject* owner) : owner_(owner) {}

  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    float sz = 1, tz = 0;
  };
  Affine LocalMatrix() const;
  const Affine& WorldMatrix() const;
  // A dirty transform has only dirty ones below it (a clean one was composed from clean
  // parents), so marking stops at the first dirty one.
  void Changed() {
    if (!worldDirty_) MarkSubtreeDirty();
  }
  // Layout and tweens set the same values frame after frame: the world values below are kept
  // unless a bit changes (so 0 and -0 still count as a change).
  void Set(Vector3& field, const Vector3& value) {
    if (std::memcmp(&field, &value, sizeof(Vector3)) == 0) return;
    field = value;
    Changed();
  }
  void MarkSubtreeDirty();

  static inline uint64_t parentsStamp_ = 1;

  // The links first: walks up and down the tree read only these.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable bool worldDirty_ = true;
  Vector3 localPosition_;
  Vector3 localScale_ = Vector3::One();
  Vector3 localEuler_;
  // The last rotation's cosine and sine: most objects never turn, and turning ones are drawn
  // several times a frame.
  mutable float trigAngle_ = 0, trigCos_ = 1, trigSin_ = 0;
  mutable Affine world_;
};

}  // namespace platform
