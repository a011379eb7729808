#pragma once
// Overrides of what a layout group reads from a child; negative values mean "not set".
#include "platform/core/Component.h"

namespace platform {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace platform
