/*
 * Ties a caption, a text field and a button together: a tap on the button gives the field the
 * focus, and the other calls pass text to or from the parts. A part that is not set is skipped,
 * and reading then gives an empty string.
 */
#include "ui/HorizontalInputField.h"

#include "platform/ui/UiEventSystem.h"

void HorizontalInputField::Awake() {
  if (platform::InputField* field = inputField.Get()) field->caretWidth = 0;
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] {
      // Looked up at each tap, so a field that has gone since Awake is simply not focused.
      if (platform::InputField* field = inputField.Get())
        platform::UiEventSystem::SetFocused(field);
    });
  }
}

void HorizontalInputField::OnDestroy() {
  click_.Disconnect();
}

void HorizontalInputField::SetLabel(const std::string& text) {
  if (RichTextLabel* caption = inputLabel.Get()) caption->SetText(text);
}

void HorizontalInputField::SetInputText(const std::string& text) {
  if (platform::InputField* field = inputField.Get()) field->SetText(text);
}

std::string HorizontalInputField::GetInputString() const {
  const platform::InputField* field = inputField.Get();
  return field ? field->text() : std::string();
}

platform::Connection HorizontalInputField::AddOnValueChangedListener(
    std::function<void(const std::string&)> handler) {
  platform::InputField* field = inputField.Get();
  // The handler is dropped here and will not be called, even if a field is set later.
  if (field == nullptr) return {};
  return field->onValueChanged.Connect(std::move(handler));
}
