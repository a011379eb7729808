/*
 * Tells swipes from taps: a press starts as a click, and the first move far enough turns it into a
 * swipe, which cancels the click.
 */
#include "ui/UIItemSwipe.h"

#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

void UIItemSwipe::OnPointerDown(const platform::PointerEvent& ev) {
  initialPos = ev.screen;
  countsAsClick_ = true;
  Button::OnPointerDown(ev);
}

void UIItemSwipe::OnDrag(const platform::PointerEvent& ev) {
  // Measured once, then kept; a failed measurement is tried again on the next move.
  if (screenWidthFactor <= 0) {
    int width = platform::Screen::width();
    if (width <= 0 && ev.camera != nullptr) width = ev.camera->pixelWidth();
    if (width > 0) {
      screenWidthFactor = static_cast<float>(width) / kReferenceScreenWidth;
    } else {
      platform::LogError("UIItemSwipe",
                         gameObject()->name() + ": no screen width to measure a swipe by");
    }
  }
  if (countsAsClick_ && screenWidthFactor > 0) {
    platform::Vector2 d = (initialPos - ev.screen) * (1 / screenWidthFactor);
    // Squared lengths are compared. On a 1200-pixel screen the factor is 2, so 20 pixels right
    // gives d.x = -10.
    if (d.x * d.x + d.y * d.y >= minSwipeDistanceSquare) {
      countsAsClick_ = false;
      OnSwipeUIItem.Invoke(d);
    }
  }
  Button::OnDrag(ev);
}

void UIItemSwipe::OnClick(const platform::PointerEvent& ev) {
  if (!countsAsClick_) return;
  Button::OnClick(ev);
}
