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
  if (!interactable || !isActiveAndEnabled()) return;
  Handle<Button> self(this);
  onClick.Invoke();
  // A handler destroying the button leaves its remaining targets uncalled.
  for (size_t i = 0; self.Get() != nullptr && i < onClickTargets.size(); ++i) {
    MethodTarget target = onClickTargets[i];  // a call may change the list
    target.Invoke();
  }
}

}  // namespace platform
