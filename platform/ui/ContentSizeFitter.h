#pragma once
// Sizes its rectangle to what the layout group or label on the same object prefers.
#include "platform/core/Component.h"

namespace platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

}  // namespace platform
