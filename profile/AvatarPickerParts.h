#pragma once
// The small parts the avatar picker and its icons are built from: plain coloured boxes, markers,
// the empty icon's colour and the tap sound.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Color.h"

namespace platform {
class ScrollView;
class Sprite;
}

namespace AvatarPickerParts {

// The icons draw on the panels' order, so they stay in front of the edit panel behind them.
int SortingOrder();
// An empty icon's background.
platform::Color EmptyBackground();
platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 position);
// A plain box of one colour (no picture).
platform::Sprite* AddBox(platform::GameObject* parent, const std::string& name,
                         platform::Vector3 position, platform::Vector2 size, platform::Color colour);
// A picture of the profile sheet tinted by `colour` (the pickers' plates, borders and marks are
// drawn light, so the tints the pickers give them show).
platform::Sprite* AddBox(platform::GameObject* parent, const std::string& name,
                         platform::Vector3 position, platform::Vector2 size, platform::Color colour,
                         const char* picture);
void PlayTap();
// An invisible square of `size` on the panels' order on a widget's own object: a touch goes by
// the order of what the widget's object itself draws, and an icon's pictures are its children.
void AddTouchSquare(platform::GameObject* widget, platform::Vector2 size);

// A clipped window of `size` centred at `at` whose content scrolls up and down. The content's
// origin is the window's top centre; its items go below it (negative y). What lies outside the
// window draws nothing and takes no tap.
struct ScrollArea {
  platform::ScrollView* view = nullptr;
  platform::GameObject* viewport = nullptr;
  platform::GameObject* content = nullptr;
};
ScrollArea AddScrollArea(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size);
// Makes the content `height` tall (never less than the window), so its last row scrolls in,
// and shows its top.
void SetContentHeight(platform::GameObject* content, float height);
void SetActive(platform::GameObject* object, bool active);

}  // namespace AvatarPickerParts
