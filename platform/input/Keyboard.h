#pragma once
// Keys of a desktop keyboard for the frame being run, fed like the other input between frames:
// a key has at most one edge a frame (a press and release between two frames read as down on
// the first, up on the next), and a press of a key already held (auto-repeat) is no new edge.
// Modifiers are the modifier keys held, so Shift+D reads as D going down with Shift held.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// clang-format off
enum class KeyCode : uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Return, Tab, Space, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftSuper, RightSuper,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
  BackQuote,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
  Count
};
// clang-format on

using KeyModifiers = uint8_t;
namespace KeyModifier {
inline constexpr KeyModifiers None = 0;
inline constexpr KeyModifiers Shift = 1;
inline constexpr KeyModifiers Control = 2;
inline constexpr KeyModifiers Alt = 4;
inline constexpr KeyModifiers Super = 8;
}  // namespace KeyModifier

// A key with exactly these modifiers held, e.g. {KeyCode::D, KeyModifier::Shift}.
struct Hotkey {
  KeyCode key = KeyCode::None;
  KeyModifiers modifiers = KeyModifier::None;
};

class Keyboard {
 public:
  void Feed(KeyCode key, bool down);
  // Scripts a full press: modifiers down, the key down and up, modifiers up. The key reads down
  // with the modifiers held on the next frame, and up on the one after.
  void FeedTap(KeyCode key, KeyModifiers modifiers = KeyModifier::None);
  // Lets go of every key now (focus lost: their releases will never arrive).
  void ReleaseAll();
  void BeginFrame();

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKeyDown() const { return anyDown_; }
  KeyModifiers modifiers() const;
  bool GetHotkeyDown(const Hotkey& hotkey) const;

 private:
  static constexpr int kKeys = static_cast<int>(KeyCode::Count);
  struct Raw {
    KeyCode key;
    bool down;
  };
  std::vector<Raw> raw_, carry_, pending_;
  bool held_[kKeys] = {};
  bool down_[kKeys] = {};
  bool up_[kKeys] = {};
  bool anyDown_ = false;
};

// Names as settings and logs write them ("A", "F5", "LeftShift"); None for an unknown name.
std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

}  // namespace platform
