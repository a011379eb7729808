#include "ui/ExpandingTextListItem.h"

void ExpandingTextListItem::SetText(const std::string& value) {
  if (RichTextLabel* label = text.Get()) label->SetText(value);
  // Each call has its own timed call: a second one must not cancel the first.
  Invoke("UpdateHeight" + std::to_string(pending_++), kLayoutDelay, [this] { UpdateHeight(); });
}

void ExpandingTextListItem::UpdateHeight() {
  RichTextLabel* label = text.Get();
  platform::LayoutElement* element = layoutElementScript.Get();
  if (label == nullptr || element == nullptr || label->label() == nullptr) return;
  element->minHeight = label->label()->textBounds().y;
}
