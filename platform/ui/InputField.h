#pragma once
// A text field. Typed text arrives through UiEventSystem while the field has the focus; each
// UTF-16 unit goes through onValidateInput (return 0 to drop it) and characterLimit (in UTF-16
// units, 0 for none) before it is added at the end.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Label;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, Password };
  using Validator = std::function<char16_t(const std::string& text, int position, char16_t added)>;

  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  int caretWidth = 1;
  Validator onValidateInput;
  Handle<Label> textComponent;     // shows the text (stars for passwords)
  Handle<GameObject> placeholder;  // shown while the text is empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Sets the text as code would: no validation, but the limit applies.
  void SetText(std::string_view text);
  // Typed or pasted text: validated unit by unit, limited, appended.
  void InsertText(std::string_view utf8);
  void DeleteLastCharacter();
  void SubmitText();

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnClick(const PointerEvent&) override;

  // UTF-16 units of a UTF-8 text (invalid bytes become U+FFFD).
  static std::u16string ToUtf16(std::string_view utf8);
  static std::string ToUtf8(std::u16string_view utf16);

 protected:
  void Start() override { Refresh(); }
  void OnDisable() override;

 private:
  void Changed();
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace platform
