#pragma once
// The small parts every screen's code builds with: localised texts, the tap sound, labels and
// groups laid out in panel units, and null-safe setters for parts a panel keeps by handle.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

namespace PanelKit {

std::string L(std::string_view id);
void PlayTap();
void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text);
void Show(const platform::Handle<platform::GameObject>& go, bool shown);
RichTextLabel* AddText(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize = 0.22f);
// An empty child on its parent's layer, at `at`.
platform::GameObject* AddGroup(platform::GameObject* parent, const std::string& name,
                               platform::Vector3 at = {0, 0, 0});

}  // namespace PanelKit
