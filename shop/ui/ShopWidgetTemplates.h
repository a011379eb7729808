#pragma once
// The shop's section and product templates, built in code: each "Prefabs/" + a name the layout
// may give ("ShopSectionPrefab", "ShopProductPrefab", ...) makes its widget with the parts its
// class reads. The tab and the sections instantiate them by path.
#include <string>

#include "platform/core/Vector3.h"

class RichTextLabel;
namespace platform {
class Button;
class GameObject;
class RectTransform;
}  // namespace platform

namespace ShopWidgets {

constexpr float kWidth = 10.4f;

platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position);
RichTextLabel* Label(const char* name, platform::GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position, const std::string& text);
platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption, bool enabled);

}  // namespace ShopWidgets
