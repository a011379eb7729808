/*
 * Interpolates the thumb's height each frame: between -2 and 2, position 0.25 gives -1; overscroll
 * is clamped.
 */
#include "ui/ScrollBarScript.h"

#include <algorithm>

void ScrollBarScript::Update() {
  platform::ScrollView* view = scrollRect.Get();
  if (view == nullptr) return;
  float position = std::clamp(view->verticalNormalizedPosition(), 0.0f, 1.0f);
  platform::Vector3 local = transform()->localPosition();
  local.y = BottomAndTopY.x + (BottomAndTopY.y - BottomAndTopY.x) * position;
  transform()->SetLocalPosition(local);
}
