#pragma once
// Small shared parts of the skill tree's screens: localised texts, the tap sound, labels, buttons
// and looks laid out in panel units, and server texts made safe to show as rich text.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace SkillTreeUiKit {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;
void PlayTap();
void PlaySound(const std::string& sound);
std::string TextOf(const platform::Handle<RichTextLabel>& label);
bool Shown(const platform::Handle<platform::GameObject>& go);
// A tinted button with a caption child; the caption is returned through `caption`.
platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption = nullptr);
// A look of the tree's art under `parent`, drawn with the panels.
platform::Sprite* AddLook(platform::GameObject* parent, const char* name, std::string_view frame,
                          platform::Vector3 at, platform::Vector2 size);
// Shows the tree's frame `frame` on `sprite`; false (and the sprite unchanged) when there is none.
bool SetLook(platform::Sprite* sprite, std::string_view frame);
// The button look of a sprite name (the sprite name is kept by the callers).
platform::Color ButtonTint(std::string_view sprite);
// Enables or disables a button and gives it the tint of `sprite`.
void StyleButton(platform::Button* button, std::string_view sprite, bool enabled);

// A name that came from the server, shown as typed: markup in it is escaped.
std::string Verbatim(std::string_view serverText);
// "SKILLTREE_" + the branch's member name, localised.
std::string BranchName(SkillTreeBranchType branch);
// The skill point sprite tag followed by a blank and "{spent}/{owned}", spent in the warning
// colour when it is more than owned.
std::string PointsOverOwned(int spent, int owned);

}  // namespace SkillTreeUiKit
