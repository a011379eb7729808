// The special monsters' effect indicators for the screen check and the gallery: all four shown
// at once under the stage bar, beside the new player's objective box.
#include "battle/specials/SpecialGorakUIScript.h"
#include "platform/core/GameObject.h"
#include "ui/ScreenCases.h"

namespace {

const bool kRegistered = [] {
  ScreenCases::Register(ScreenCase{"battle", "special-indicators", [] {
                                     const auto indicators = platform::GameObject::FindObjectsOfType<
                                         SpecialGorakUIScript>(true);
                                     for (SpecialGorakUIScript* indicator : indicators) {
                                       indicator->UpdateUIVisibility(true);
                                       indicator->UpdateText();
                                     }
                                     return indicators.size() == 4;
                                   }});
  return true;
}();

}  // namespace
