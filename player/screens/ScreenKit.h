#pragma once
// Small builders the player's screens make their objects with: rows hung from the top of a list
// content, framed boxes, hit areas and labels, all on the parent's layer.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "platform/ui/LayoutMath.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class RichTextLabel;

namespace ScreenKit {

platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 local);
// A row of `size` whose top edge stands `top` below the top of `parent`'s rectangle.
platform::GameObject* Row(platform::GameObject* parent, const std::string& name, float top,
                          platform::Vector2 size);
// A sliced list frame filling `size`.
platform::Sprite* Frame(platform::GameObject* go, const char* frame, platform::Vector2 size);
// A simple sprite of `size`, tinted.
platform::Sprite* Box(platform::GameObject* go, const char* collection, const char* frame,
                      platform::Vector2 size, platform::Color tint);
// A sliced sprite of `size` world units with its anchor.
platform::Sprite* Sliced(platform::GameObject* go, const char* collection, const char* frame,
                         platform::Vector2 size, platform::Vector2 anchor);
// An invisible button of `size` around `offset`, on a child of `go`.
platform::Button* HitArea(platform::GameObject* go, platform::Vector2 size,
                          platform::Vector2 offset);
RichTextLabel* Text(platform::GameObject* parent, const std::string& name,
                    platform::Vector3 local, platform::Vector2 size, float fontSize,
                    platform::TextAnchor alignment);

}  // namespace ScreenKit
