#pragma once
// Small shared parts of the prestige screens: localised texts, the tap sound, and labels,
// boxes and buttons laid out in panel units on the panels' sorting order.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutMath.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace PrestigeUiKit {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
void SetActive(const platform::Handle<platform::GameObject>& object, bool active);
RichTextLabel* AddText(platform::GameObject* parent, const std::string& name,
                       platform::Vector3 at, platform::Vector2 size, float fontSize,
                       platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A sprite of `size` from a collection, on the panels' sorting order.
platform::Sprite* AddSprite(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size,
                            const std::string& collection, const std::string& frame,
                            platform::Color tint = platform::Color::White());
// A tinted button with a caption child; the caption is returned through `caption`.
platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption = nullptr);
// The tint a button sprite name stands for in the drawn stand-ins.
// The game's round info button in place of the box's colour; its caption goes.
void DressAsInfoButton(platform::Button* button, const platform::Handle<RichTextLabel>& caption);
platform::Color ButtonTint(const std::string& sprite);

}  // namespace PrestigeUiKit
