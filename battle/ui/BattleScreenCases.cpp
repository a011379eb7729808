// The battlefield in each theme for the screen check and the gallery: its sky and ground with
// the decorations moving on them, a couple of seconds after it was put up.
#include <cctype>
#include <string>

#include "battle/BackgroundController.h"
#include "battle/BackgroundTypes.h"
#include "ui/ScreenCases.h"

namespace {

// Long enough for the decorations to be on their way (a flock in the sky, a leaf blown in).
constexpr double kSettle = 2.5;

const bool kRegistered = [] {
  for (int i = 0; i < kBackgroundThemeCount; ++i) {
    const auto theme = static_cast<BackgroundType>(i);
    std::string name = "battlefield-";
    for (char ch : std::string(EnumName(theme))) {
      if (std::isupper(static_cast<unsigned char>(ch)) && name.back() != '-') name += '-';
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    ScreenCases::Register(ScreenCase{
        "battle", name,
        [theme] {
          BackgroundController* controller = BackgroundController::instance();
          if (controller == nullptr) return false;
          // Held on the theme shown: the controller would bring back the stage's at once.
          controller->SetEnabled(false);
          return controller->LoadAndCreateBackground(theme) != nullptr;
        },
        kSettle,
        [] {
          if (BackgroundController* controller = BackgroundController::instance()) {
            controller->SetEnabled(true);
          }
        }});
  }
  return true;
}();

}  // namespace
