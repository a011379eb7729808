#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the widget.
// fillRect stretches from the start to the value, handleRect sits at the value.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& ev) override;
  void OnDrag(const PointerEvent& ev) override;

 protected:
  void Start() override { UpdateVisuals(); }

 private:
  void FollowPointer(const PointerEvent& ev);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace platform
