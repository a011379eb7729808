/*
 * Awake and Start connect the widget's pointer events to SetHoverState, which stores the state and
 * raises OnToggleHover; OnDestroy drops the connections.
 */
#include "ui/UpDownHoverButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

void UpDownHoverButton::Awake() {
  ListenToPointer();
}

void UpDownHoverButton::Start() {
  ListenToPointer();
}

void UpDownHoverButton::ListenToPointer() {
  // Start calls this again after Awake; this check prevents double connections.
  if (enter_.IsConnected()) return;
  auto* widget = GetComponent<platform::Selectable>();
  if (widget == nullptr) return;
  enter_ = widget->onPointerEnter.Connect([this] { SetHoverState(true); });
  exit_ = widget->onPointerExit.Connect([this] { SetHoverState(false); });
}

void UpDownHoverButton::OnDestroy() {
  enter_.Disconnect();
  exit_.Disconnect();
}

void UpDownHoverButton::SetHoverState(bool hover) {
  if (hover == hover_) return;
  // Stored before the event, so handlers already read the new state.
  hover_ = hover;
  OnToggleHover.Invoke(this);
}
