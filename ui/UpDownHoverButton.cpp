#include "ui/UpDownHoverButton.h"

void UpDownHoverButton::SetHoverState(bool hover) {
  if (hover == hover_) return;
  hover_ = hover;
  OnToggleHover.Invoke(this);
}
