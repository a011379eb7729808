#pragma once
// The on-screen keyboard of a phone. A desktop has a real keyboard, so here it never shows by
// itself: opening it does nothing and typing reaches the focused text field as it always does.
#include <string_view>

namespace platform {

enum class TouchScreenKeyboardType { Default, NumberPad, EmailAddress, Url };

class TouchScreenKeyboard {
 public:
  static bool isSupported() { return false; }
  static bool visible() { return visible_; }
  // A platform that shows one says so here (and tests stand in for it).
  static void SetVisible(bool shown) { visible_ = shown; }
  // False: no keyboard was shown.
  static bool Open(std::string_view /*text*/,
                   TouchScreenKeyboardType /*type*/ = TouchScreenKeyboardType::Default) {
    return false;
  }
  static void Hide() {}
  // Whether a phone's keyboard hides the line showing what is typed. Kept, never shown here.
  static bool hideInput() { return hideInput_; }
  static void SetHideInput(bool hide) { hideInput_ = hide; }

 private:
  static inline bool hideInput_ = false;
  static inline bool visible_ = false;
};

}  // namespace platform
