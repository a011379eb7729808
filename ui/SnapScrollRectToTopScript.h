#pragma once
// Puts a list that came to rest slightly past its top exactly back to the top: at rest and less
// than `threshold` (as a vertical position, 1 being the top) out. A list still moving, or
// further out, is left to its own spring.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ScrollView.h"

class SnapScrollRectToTopScript : public platform::Component {
 public:
  platform::Handle<platform::ScrollView> rect;
  float threshold = 1.02f;
  float checkInterval = 1.0f;

 protected:
  void Start() override;

 private:
  platform::Routine Watch();
};
