#pragma once
// The pieces the settings templates are built from: a panel frame with a close button and a
// scrolling column, choice rows, slider rows and the choice button. The panels' own templates
// put their rows together from these.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/ScrollView.h"

class PanelScript;
class OptionSelectorButton;
class OptionSliderButton;

namespace SettingsTemplates {

constexpr const char* kUiCollection = "UICollection";
// The settings screens' own art: row icons and the choice buttons' backgrounds.
constexpr const char* kOptionsCollection = "OptionsCollection";

constexpr float kPanelWidth = 5.3f;
constexpr float kPanelHeight = 8.8f;
constexpr float kRowWidth = 4.9f;
constexpr float kRowHeight = 0.66f;
constexpr float kRowSpacing = 0.08f;

struct Frame {
  platform::GameObject* box = nullptr;      // the panel's visual, under the title
  platform::GameObject* content = nullptr;  // the column the rows go in
  platform::ScrollView* scroll = nullptr;
};

// The common panel frame, scaled to the HUD, with a title and a small close button only, and a
// scrolling column
// below the title that stacks its active rows. `listTop` and `listBottom` are the column's
// edges in the box.
Frame BuildFrame(platform::GameObject* root, PanelScript* panel, float listTop = 3.45f,
                 float listBottom = -4.2f);

// One choice button; the row makes them from this.
platform::GameObject* BuildChoiceItem(platform::GameObject* parent);
// A choice row with an icon, a label and room for two choices on the right.
OptionSelectorButton* AddSelectorRow(platform::GameObject* content, const std::string& name,
                                     const std::string& iconSprite);
// A slider row; `muteIcon` gets the icon shown while the value is about zero.
OptionSliderButton* AddSliderRow(platform::GameObject* content, const std::string& name,
                                 platform::GameObject** muteIcon);

// Stacks the rows that are shown now: a row that a panel hides leaves no gap.
void Relayout(platform::GameObject* root);

}  // namespace SettingsTemplates
