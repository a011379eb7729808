/*
 * Sets the rich label first, then copies its text and drawn size to the plain one.
 */
#include "ui/ResizableText.h"

#include <cmath>

#include "data/LocalizationModel.h"

void ResizableText::SetText(const std::string& text) {
  RichTextLabel* rich = richText.Get();
  float size = 0;
  if (rich != nullptr) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFontAndText(rich, text);
    } else {
      rich->SetText(LocalizationModel::GetLocalizedString(text));
    }
    if (platform::Label* drawn = rich->label()) {
      drawn->ForceMeshUpdate();
      size = drawn->fontSize;
    }
  }
  if (platform::Label* plain = uiText.Get()) {
    plain->SetText(text);
    // The fraction is cut, not rounded: 36.25 gives 362. With no drawn label the size is 0.
    plain->fontSize = std::trunc(size * 10);
  }
}
