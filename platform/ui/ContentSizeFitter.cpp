#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return;
  auto* group = GetComponent<LayoutGroup>();
  auto* label = group ? nullptr : GetComponent<Label>();
  if (group == nullptr && label == nullptr) return;
  // Min size of a group or label is taken as its preferred size: neither shrinks below it here.
  if (horizontalFit != FitMode::Unconstrained) {
    float w = group ? group->preferredWidth() : label->preferredWidth();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, w);
  }
  if (verticalFit != FitMode::Unconstrained) {
    float h = group ? group->preferredHeight() : label->preferredHeight();
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, h);
  }
}

}  // namespace platform
