#pragma once
// A button's caption shrinks to stay inside its button: the captions' texts come from the
// localisation, whose lengths differ by language.
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace clan_ui {

inline void FitCaption(platform::GameObject* button) { PanelTemplates::FitCaption(button, 0.08f); }

}  // namespace clan_ui
