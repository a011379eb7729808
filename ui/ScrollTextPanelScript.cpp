/*
 * Hands the dialog's text to the expanding text item, then raises that item's minimum height to
 * the label's preferred height in a delayed second step.
 */
#include "ui/ScrollTextPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutElement.h"

// Not stored: a language change does not re-apply the scrolling text.
void ScrollTextPanelScript::SetDescription(const std::string& id) {
  SetText(LocalizationModel::GetLocalizedString(id));
}

void ScrollTextPanelScript::SetText(const std::string& s) {
  if (ExpandingTextListItem* item = textItem.Get()) {
    item->SetText(s);
  } else {
    platform::LogError("UI", gameObject()->name() + " text Item is null");
  }
  // Scheduled even when the item is missing; SetMinHeight looks the handles up again when it runs
  // and returns if the item, its label or its layout element is gone.
  Invoke("SetMinHeight", 0.2f, [this] { SetMinHeight(); });
}

void ScrollTextPanelScript::SetMinHeight() {
  ExpandingTextListItem* item = textItem.Get();
  RichTextLabel* text = item ? item->text.Get() : nullptr;
  platform::LayoutElement* element = item ? item->layoutElementScript.Get() : nullptr;
  if (text == nullptr || element == nullptr) return;
  element->minHeight = text->label()->preferredHeight();
}
