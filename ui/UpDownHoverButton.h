#pragma once
// The hover state of a list item's button. Pointer hover from the renderer's input and code
// (a list opening on its current choice) both go through SetHoverState, and every change is
// reported so that a list can keep a single highlighted item.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class UpDownHoverButton : public platform::Component {
 public:
  platform::Event<UpDownHoverButton*> OnToggleHover;

  bool isHoverState() const { return hover_; }
  void SetHoverState(bool hover);

 private:
  bool hover_ = false;
};
