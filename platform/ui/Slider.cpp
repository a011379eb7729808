/*
 * Turns pointer positions into a clamped value and shows that value by moving anchors. A press or
 * drag becomes a fraction along the widget, which SetNormalizedValue maps to the range and
 * SetValue stores. UpdateVisuals then turns the stored value back into a fraction for the fill and
 * the handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::SetValue(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // An unchanged value still refreshes the visuals, as the limits or direction may differ by now.
  if (v == value_) return UpdateVisuals();
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. Swapped limits work: min 10, max 0 and value 7.5 give
  // -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::OnPointerDown(const PointerEvent& ev) {
  FollowPointer(ev);
}
void Slider::OnDrag(const PointerEvent& ev) {
  FollowPointer(ev);
}

void Slider::FollowPointer(const PointerEvent& ev) {
  if (!interactable) return;
  LayoutRect r = GetComponent<RectTransform>()
                     ? GetComponent<RectTransform>()->rect()
                     : LayoutRect{-hitSize.x / 2, -hitSize.y / 2, hitSize.x, hitSize.y};
  Vector3 local = transform()->InverseTransformPoint(ev.world);
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float span = horizontal ? r.width : r.height;
  if (span <= 0) return;
  // Without a RectTransform and with hitSize.x 4, r.x is -2, so local.x 1 gives 3 / 4 = 0.75, or
  // 0.25 from right to left.
  float t = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Only the edge at the value moves: t 0.25 from right to left fills 0.75 to 1.
    float& from = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
    from = reversed ? 1 - t : t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
    fill->Apply();
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    if (horizontal) {
      handle->anchorMin = {at, 0};
      handle->anchorMax = {at, 1};
    } else {
      handle->anchorMin = {0, at};
      handle->anchorMax = {1, at};
    }
    handle->Apply();
  }
}

}  // namespace platform
