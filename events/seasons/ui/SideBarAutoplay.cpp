#include "events/seasons/ui/SideBarAutoplay.h"

#include "events/seasons/ui/SideBar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

namespace {

const bool kSideBarEntryPressed = [] {
  ScriptedPlayerHooks::Get().pressSideBarEntry = [](ScriptedPlayer& player, platform::GameObject& button,
                                                    platform::Button* press) {
    auto* entry = button.GetComponent<PrescheduledSideBarButtonScript>();
    if (!entry || !entry->gameObject()->activeInHierarchy()) return false;
    return PressSideBarButtonFor(player, *entry, press);
  };
  return true;
}();

}  // namespace

bool PressSideBarButtonFor(ScriptedPlayer& player, PrescheduledSideBarButtonScript& entry, platform::Button* press) {
  // Away from the screen while a raid fight is on.
  if (!ScriptedPlayer::HudInSight()) return false;
  if (!entry.Collapsed) {
    player.PressPanelButton(press);
    return true;
  }
  // Folded behind the bar's first button: the arrow pulls the bar out; a bar already out that
  // still folds the button is left alone.
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(false);
  if (bar && bar->IsSliding()) return true;  // the folded button opens out at the slide's end
  platform::Button* slider = bar ? bar->sliderButton.Get() : nullptr;
  if (!bar || !bar->isIn || !slider || !slider->gameObject()->activeInHierarchy()) return false;
  player.PressPanelButton(slider);
  return true;
}
