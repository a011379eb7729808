/*
 * Builds the bubble's frame and two text lines under the owner and hands them to a new
 * TooltipButton, which gets the button and the bubble's root.
 */
#include "player/screens/TooltipBubble.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace ScreenKit {

TooltipButton* AddTooltipBubble(platform::GameObject* owner, platform::Button* button,
                                const BubbleLayout& layout) {
  auto* tooltip = owner->AddComponent<TooltipButton>();
  tooltip->button = button;
  platform::GameObject* tip = Child(owner, "Tooltip", layout.at);
  auto* rect = tip->AddComponent<platform::RectTransform>();
  rect->sizeDelta = layout.size;
  Sliced(tip, "UICollection", "tooltipFrame", layout.size, {0.5f, 0.5f});
  const float width = layout.size.x - 0.2f;
  tooltip->titleText = Text(tip, "Title", {0, layout.titleY, -0.05f}, {width, layout.titleHeight},
                            layout.titleFont, platform::TextAnchor::MiddleCenter);
  tooltip->descText = Text(tip, "Desc", {0, layout.descY, -0.05f}, {width, layout.descHeight},
                           layout.descFont, platform::TextAnchor::MiddleCenter);
  tooltip->tooltipRoot = rect;
  // The root handed over above belongs to this same object, so the component can still reach it
  // while it is inactive.
  tip->SetActive(false);
  return tooltip;
}

}  // namespace ScreenKit
