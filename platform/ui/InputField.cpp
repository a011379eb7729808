/*
 * Edits text kept as UTF-8 by converting it to UTF-16 units, changing those and converting back,
 * so that limits and validation count units. Edits that alter the text end in Changed, which
 * updates the label and placeholder and then tells listeners. Focus is held both in focused_ and
 * in UiEventSystem, and the activate and deactivate methods keep the two in step.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiEventSystem.h"

namespace platform {
namespace {

// Reads one code point at i and moves i past it. The bytes C3 A9 give extra = 1, then 3 from the
// lead byte and (3 << 6) | 0x29 = U+00E9.
char32_t DecodeOne(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A sequence running past the end of the text counts as invalid; a lone C3 gives 0 + 1 >= 1. For
  // single bytes the added 1 keeps this test from firing.
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh on
      // the next call.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += extra + 1;
  return cp;
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

}  // namespace

std::u16string InputField::ToUtf16(std::string_view utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeOne(utf8, i);
    // U+1F600 less 0x10000 is 0xF600, which splits into the pair D83D DE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp);
    }
  }
  return out;
}

std::string InputField::ToUtf8(std::u16string_view utf16) {
  return Utf16ToUtf8(utf16, LoneSurrogates::Replace);
}

void InputField::SetText(std::string_view text) {
  std::u16string units = ToUtf16(text);
  if (characterLimit > 0 && static_cast<int>(units.size()) > characterLimit) {
    units.resize(characterLimit);
    if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
  }
  std::string next = ToUtf8(units);
  // Setting the same text again refreshes the label but does not fire onValueChanged.
  if (next == text_) return Refresh();
  text_ = std::move(next);
  Changed();
}

void InputField::InsertText(std::string_view utf8) {
  if (readOnly) return;
  std::u16string units = ToUtf16(text_);
  bool changed = false;
  for (char16_t unit : ToUtf16(utf8)) {
    if (characterLimit > 0 && static_cast<int>(units.size()) >= characterLimit) break;
    char16_t accepted = unit;
    if (onValidateInput) {
      accepted = onValidateInput(ToUtf8(units), static_cast<int>(units.size()), unit);
    }
    if (accepted == 0) continue;
    units += accepted;
    changed = true;
  }
  // A pair cut by the limit or half refused is no character.
  if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
  if (!changed) return;
  std::string next = ToUtf8(units);
  // Can be equal even after units were added: with a limit of 5 and 4 units held, the first half
  // of a pair fits, the loop stops, and that half is dropped again.
  if (next == text_) return;
  text_ = std::move(next);
  Changed();
}

void InputField::DeleteLastCharacter() {
  if (readOnly || text_.empty()) return;
  std::u16string units = ToUtf16(text_);
  units.pop_back();
  // The unit just removed may have been the second half of a pair; its first half goes with it.
  if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
  text_ = ToUtf8(units);
  Changed();
}

void InputField::SubmitText() {
  // Listeners hear onSubmit before onEndEdit, which follows only if the field had the focus.
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !interactable) return;
  if (focused_) return;
  focused_ = true;
  UiEventSystem::SetFocused(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  // If another field already holds the focus, it must not be cleared from here.
  if (UiEventSystem::focused() == this) UiEventSystem::SetFocused(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnClick(const PointerEvent&) {
  ActivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::Changed() {
  // The label is brought up to date first, so listeners find it showing the new text.
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Label* label = textComponent.Get()) {
    if (contentType == ContentType::Password) {
      label->SetText(std::string(ToUtf16(text_).size(), '*'));
    } else {
      label->SetText(text_);
    }
  }
  if (GameObject* hint = placeholder.Get()) hint->SetActive(text_.empty());
}

}  // namespace platform
