#pragma once
// The rows of the settings lists as the templates build them: a framed, tappable row with an
// optional icon on the left and its label beside it, placed one under another.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/OptionsButtonListItem.h"

namespace OptionsListTemplate {

inline constexpr float kRowStep = 0.82f;
inline constexpr platform::Vector2 kRowSize{4.4f, 0.7f};

// `iconFrame` names a sprite of `iconCollection`; null for a row without an icon. In a list with
// an icon column every label starts after it, so the labels line up.
OptionsButtonListItem* AddRow(platform::GameObject* parent, const std::string& name, float y,
                              const char* iconFrame = nullptr, bool iconColumn = false,
                              const char* iconCollection = "UICollection");
// Places the shown rows one under another from `top`; hidden rows take no room.
void StackShownRows(const std::vector<platform::Handle<OptionsButtonListItem>>& rows, float top);

}  // namespace OptionsListTemplate
