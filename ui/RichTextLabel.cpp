#include "ui/RichTextLabel.h"

#include "platform/core/GameObject.h"

void RichTextLabel::SetText(const std::string& text) {
  text_ = text;
  if (platform::Label* drawn = label()) drawn->SetText(text);
}

platform::Label* RichTextLabel::label() {
  platform::GameObject* object = gameObject();
  if (object == nullptr) return nullptr;
  // Labels added later go after it, so the first live one stays the one the walk would find.
  if (platform::Label* kept = drawn_.Get();
      kept != nullptr && !kept->IsBeingDestroyed() && kept->gameObject() == object) {
    return kept;
  }
  auto* drawn = GetComponent<platform::Label>();
  if (drawn == nullptr) drawn = object->AddComponent<platform::Label>();
  drawn_ = drawn;
  return drawn;
}
