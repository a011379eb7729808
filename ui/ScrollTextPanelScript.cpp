#include "ui/ScrollTextPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutElement.h"

// Not stored: a language change does not re-apply the scrolling text.
void ScrollTextPanelScript::SetDescription(const std::string& id) {
  SetText(LocalizationModel::GetLocalizedString(id));
}

void ScrollTextPanelScript::SetText(const std::string& s) {
  if (RichTextLabel* item = textItem.Get()) {
    item->SetText(s);
  } else {
    platform::LogError("UI", gameObject()->name() + " text Item is null");
  }
  Invoke("SetMinHeight", 0.2f, [this] { SetMinHeight(); });
}

void ScrollTextPanelScript::SetMinHeight() {
  RichTextLabel* item = textItem.Get();
  if (item == nullptr) return;
  auto* element = item->GetComponent<platform::LayoutElement>();
  if (element == nullptr) element = item->gameObject()->AddComponent<platform::LayoutElement>();
  element->minHeight = item->label()->preferredHeight();
}
