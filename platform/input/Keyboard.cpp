#include "platform/input/Keyboard.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

int Index(KeyCode key) {
  int i = static_cast<int>(key);
  return i > 0 && i < static_cast<int>(KeyCode::Count) ? i : -1;
}

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Return", "Tab", "Space", "Backspace", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "LeftSuper", "RightSuper",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period",
    "Slash", "Backslash", "BackQuote",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide",
    "KeypadPeriod",
};
// clang-format on
static_assert(kNames.back() == "KeypadPeriod", "a name for every key");

}  // namespace

void Keyboard::Feed(KeyCode key, bool down) {
  if (Index(key) < 0) return;
  raw_.push_back({key, down});
}

void Keyboard::FeedTap(KeyCode key, KeyModifiers modifiers) {
  const std::pair<KeyModifiers, KeyCode> mods[] = {{KeyModifier::Shift, KeyCode::LeftShift},
                                                   {KeyModifier::Control, KeyCode::LeftControl},
                                                   {KeyModifier::Alt, KeyCode::LeftAlt},
                                                   {KeyModifier::Super, KeyCode::LeftSuper}};
  for (const auto& [bit, code] : mods) {
    if (modifiers & bit) Feed(code, true);
  }
  Feed(key, true);
  Feed(key, false);
  for (const auto& [bit, code] : mods) {
    if (modifiers & bit) Feed(code, false);
  }
}

void Keyboard::ReleaseAll() {
  raw_.clear();
  carry_.clear();
  for (int i = 0; i < kKeys; ++i) {
    if (held_[i]) raw_.push_back({static_cast<KeyCode>(i), false});
  }
}

void Keyboard::BeginFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  anyDown_ = false;
  pending_.clear();
  pending_.swap(carry_);
  pending_.insert(pending_.end(), raw_.begin(), raw_.end());
  raw_.clear();
  for (const Raw& r : pending_) {
    int i = Index(r.key);
    // Once a key has an edge this frame, its later events wait for the next frames, in order.
    bool waiting =
        down_[i] || up_[i] ||
        std::any_of(carry_.begin(), carry_.end(), [&](const Raw& c) { return c.key == r.key; });
    if (waiting) {
      carry_.push_back(r);
    } else if (r.down && !held_[i]) {
      held_[i] = down_[i] = anyDown_ = true;
    } else if (!r.down && held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
}

bool Keyboard::GetKey(KeyCode key) const {
  int i = Index(key);
  return i >= 0 && held_[i];
}

bool Keyboard::GetKeyDown(KeyCode key) const {
  int i = Index(key);
  return i >= 0 && down_[i];
}

bool Keyboard::GetKeyUp(KeyCode key) const {
  int i = Index(key);
  return i >= 0 && up_[i];
}

KeyModifiers Keyboard::modifiers() const {
  KeyModifiers m = KeyModifier::None;
  if (GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift)) m |= KeyModifier::Shift;
  if (GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl)) m |= KeyModifier::Control;
  if (GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt)) m |= KeyModifier::Alt;
  if (GetKey(KeyCode::LeftSuper) || GetKey(KeyCode::RightSuper)) m |= KeyModifier::Super;
  return m;
}

bool Keyboard::GetHotkeyDown(const Hotkey& hotkey) const {
  return GetKeyDown(hotkey.key) && modifiers() == hotkey.modifiers;
}

std::string_view KeyName(KeyCode key) {
  size_t i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

KeyCode KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

}  // namespace platform
