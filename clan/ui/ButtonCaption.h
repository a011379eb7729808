#pragma once
// A button's caption shrinks to stay inside its button: the captions' texts come from the
// localisation, whose lengths differ by language.
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/RichTextLabel.h"

namespace clan_ui {

inline void FitCaption(platform::GameObject* button) {
  RichTextLabel* text = button ? button->GetComponentInChildren<RichTextLabel>() : nullptr;
  if (!text) return;
  platform::Label* label = text->label();
  label->enableAutoSizing = true;
  label->fontSizeMax = label->fontSize;
  label->fontSizeMin = 0.08f;
}

}  // namespace clan_ui
