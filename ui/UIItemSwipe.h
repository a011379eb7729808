#pragma once
// A button that also reports a swipe that starts on it: the vector from the current touch back
// to the press point, in pixels of a 600-pixel-wide screen, raised once per press. After the
// swipe the press no longer counts as a tap.
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"

class UIItemSwipe : public platform::Button {
 public:
  static constexpr float kReferenceScreenWidth = 600.0f;

  platform::Event<platform::Vector2> OnSwipeUIItem;
  float minSwipeDistanceSquare = 0.01f;
  // Screen pixels per reference pixel; -1 until the first move measures the screen.
  float screenWidthFactor = -1;
  platform::Vector2 initialPos{0, 0};

  // The button keeps the finger while it moves, so every move reaches it.
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const platform::PointerEvent& ev) override;
  void OnDrag(const platform::PointerEvent& ev) override;
  void OnClick(const platform::PointerEvent& ev) override;

 private:
  bool countsAsClick_ = false;
};
