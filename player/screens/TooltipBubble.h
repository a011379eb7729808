#pragma once
// A speech-bubble tooltip a button's tap opens: a sliced frame of `size` at `at` under the
// button's object, a title line and a description under it. Built closed.
#include "platform/core/Vector3.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform
class TooltipButton;

namespace ScreenKit {

struct BubbleLayout {
  platform::Vector3 at;
  platform::Vector2 size;
  float titleY, titleHeight, titleFont;
  float descY, descHeight, descFont;
};

TooltipButton* AddTooltipBubble(platform::GameObject* owner, platform::Button* button,
                                const BubbleLayout& layout);

}  // namespace ScreenKit
