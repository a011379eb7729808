#pragma once
// A pressable widget with down, up and click events.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  Event<> onDown;
  Event<> onUp;
  Event<> onClick;

  // As if tapped: for keyboard activation and tests.
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnClick(const PointerEvent&) override;
};

}  // namespace platform
