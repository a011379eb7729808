#pragma once
// The shop's section and product templates, built in code: each "Prefabs/" + a name the layout
// may give ("ShopSectionPrefab", "ShopProductPrefab", ...) makes its widget with the parts its
// class reads. The tab and the sections instantiate them by path.
#include <string>

#include "platform/core/Vector3.h"

class ImageDownloadScript;
class RichTextLabel;
namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform

namespace ShopWidgets {

constexpr float kWidth = 10.4f;

platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position);
RichTextLabel* Label(const char* name, platform::GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position, const std::string& text);
platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption, bool enabled);
// A shop picture at `at` under `parent`, `size` big: the downloaded picture, the shop's own
// drawing `image` shown while there is none, and a spinner while it loads.
ImageDownloadScript* DownloadedPicture(const char* name, const std::string& image,
                                       platform::GameObject* parent, platform::Vector3 at,
                                       platform::Vector2 size);
// Shows the shop picture `name` in `picture`: a drawing the game ships at once, any other
// downloaded (once; a failed one leaves the picture's own drawing). Nothing for null.
void ShowShopPicture(ImageDownloadScript* picture, const std::string& name);
// Draws the plate `sprite` in exactly its colour, as a bundle's colour is meant to show: a plate
// without a picture is drawn in a shade picked from its name, which a tint only darkens. Its
// size and colour stay; it must have no sprite frame. Nothing for null.
void PlainPlate(platform::Sprite* sprite);
// The drawn red sticker a value stands on, at `size`; without the art, a red plate.
void ValueSticker(platform::Sprite* sprite, platform::Vector2 size);

}  // namespace ShopWidgets
