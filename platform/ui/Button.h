#pragma once
// A pressable widget with down, up and click events. A click also calls the methods its targets
// name, as buttons built from data do.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/MethodRegistry.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  Event<> onDown;
  Event<> onUp;
  Event<> onClick;
  std::vector<MethodTarget> onClickTargets;

  // As if tapped: for keyboard activation and tests.
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnClick(const PointerEvent&) override;
};

}  // namespace platform
