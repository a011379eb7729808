#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable) onDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&, bool) {
  onUp.Invoke();
}

void Button::OnClick(const PointerEvent&) {
  Click();
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace platform
