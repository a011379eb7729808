/*
 * Decides whether a widget is under a pointer and tints its target graphic to match its
 * interaction state. Changes to the pressed and hovered flags go through setters that recolour the
 * graphic. Two further helpers store, as bit masks with the stamps they were worked out under, the
 * listed clippers above the widget and its layer.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Clipper.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::HitTest(const Vector3& world) const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->ContainsWorldPoint(world);
  if (auto* sprite = GetComponent<Sprite>()) return sprite->ContainsWorldPoint(world);
  // A transform squashed to zero area has no inverse to bring the point into local space.
  if (transform()->HasZeroArea()) return false;
  Vector3 local = transform()->InverseTransformPoint(world);
  return local.x >= -hitSize.x * 0.5f && local.x <= hitSize.x * 0.5f &&
         local.y >= -hitSize.y * 0.5f && local.y <= hitSize.y * 0.5f;
}

const Color& ColorBlock::For(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return highlighted;
    case SelectionState::Pressed: return pressed;
    case SelectionState::Disabled: return disabled;
    case SelectionState::Normal: break;
  }
  return normal;
}

// Disabled outranks pressed, and pressed outranks hovered; the flags underneath are kept.
SelectionState Selectable::currentState() const {
  if (!interactable) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  return hovered_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::ApplyStateColor() {
  if (Drawable* graphic = targetGraphic.Get()) graphic->SetColor(colors.For(currentState()));
}

void Selectable::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  ApplyStateColor();
}

void Selectable::SetHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  ApplyStateColor();
}

void Selectable::KeepListedClippersAbove() const {
  clipParentsStamp_ = Transform::ParentsStamp();
  clipListStamp_ = ListedClippersStamp();
  clipBits_ = 0;
  const std::vector<ListedClipper>& listed = ListedClippers();
  // Clippers listed past the places the mask can hold get no bit.
  const size_t count = std::min(listed.size(), kClipperPlacesInBits);
  for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
    for (size_t i = 0; i < count; ++i) {
      // Clippers at places 0 and 3 on the parent chain give 1 + 8 = 9.
      if (listed[i].object == go) clipBits_ |= uint64_t{1} << i;
    }
  }
}

void Selectable::KeepLayerBit() const {
  layerStamp_ = GameObject::WidgetLayersStamp();
  const GameObject* go = gameObject();
  const int layer = go != nullptr ? go->layer() : -1;
  // Layer 5 gives 32; a missing object or a layer outside 0 to 31 gives 0, avoiding an undefined
  // shift.
  layerBit_ = layer >= 0 && layer < 32 ? uint32_t{1} << layer : 0;
}

bool Selectable::TakesPointerAt(const Vector3& world) const {
  return HitTest(world) && IsVisibleAt(*gameObject(), world);
}

}  // namespace platform
