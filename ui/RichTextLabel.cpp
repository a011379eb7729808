#include "ui/RichTextLabel.h"

#include "platform/core/GameObject.h"

void RichTextLabel::SetText(const std::string& text) {
  text_ = text;
  if (platform::Label* drawn = label()) drawn->SetText(text);
}

platform::Label* RichTextLabel::label() {
  if (gameObject() == nullptr) return nullptr;
  auto* drawn = GetComponent<platform::Label>();
  return drawn ? drawn : gameObject()->AddComponent<platform::Label>();
}
