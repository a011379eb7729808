#pragma once
// Plain, readable stand-ins for the panel templates: a dimmed backdrop that closes the panel
// when tapped, a box with a title, a description, yes and no buttons with captions and a
// small close button. Registered under their "Prefabs/..." paths at start-up.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Color.h"

class PanelScript;
class ZVInputFieldScript;
namespace platform {
class Label;
}  // namespace platform

namespace PanelTemplates {

// Every drawable of a panel shares one sorting order above the scenes' own art; within it the
// panels' depths (and their parts' small depth steps) decide, so a panel in front covers the
// labels of the one behind it.
constexpr int kPanelSortingOrder = 100;

// Puts every drawable under `root` (inactive ones too) on the panels' sorting order, for parts
// built with another screen's builders that draw at their own order. Nothing for null.
void DrawWithPanel(platform::GameObject* root);

// Panels are laid out in units of a view 10 high; the frame scales them by this to the HUD's view,
// which is 19.2 high.
constexpr float kHudScale = 1.9f;

struct Parts {
  bool noButton = true;
  bool smallClose = true;
  bool bigClose = true;
  // Panels with their own buttons or text leave these out (made, but hidden).
  bool yesButton = true;
  bool description = true;
  platform::Vector2 size{5.0f, 4.0f};
};

// A labelled child object; the label is a RichTextLabel.
platform::GameObject* AddLabel(platform::GameObject* parent, const std::string& name,
                               platform::Vector3 position, platform::Vector2 size, float fontSize);
// A tinted box with a button on it (and a caption label child named "Text").
platform::GameObject* AddButton(platform::GameObject* parent, const std::string& name,
                                platform::Vector3 position, platform::Vector2 size,
                                platform::Color tint);
// Fits a template button's caption to its face, clear of the rounded ends: it shrinks (down to
// `smallest`) rather than run past the face when a language's words are long.
void FitCaption(platform::GameObject* button, float smallest = 0.1f);
// A label that shrinks its text to its box, down to `smallest`, and grows no bigger than the size
// it was given, which a caller may set before or after.
void ShrinkToFit(platform::Label* label, float smallest);
// A caption over a framed field to type in (masked for a password), named `name`.
ZVInputFieldScript* AddInputField(platform::GameObject* parent, const std::string& name,
                                  platform::Vector3 position, bool password);
// Builds the common frame on `root` for `panel`.
void BuildFrame(platform::GameObject* root, PanelScript* panel, const Parts& parts);

}  // namespace PanelTemplates
