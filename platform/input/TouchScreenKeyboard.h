#pragma once
// The on-screen keyboard of a phone. A desktop has a real keyboard, so here it never shows:
// opening it does nothing and typing reaches the focused text field as it always does.
#include <string_view>

namespace platform {

enum class TouchScreenKeyboardType { Default, NumberPad, EmailAddress, Url };

class TouchScreenKeyboard {
 public:
  static bool isSupported() { return false; }
  static bool visible() { return false; }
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
};

}  // namespace platform
