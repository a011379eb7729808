#pragma once
// What the tutorials ask of the panels above them: their own (tutorials/ui, a layer up, filled
// at static initialisation there) and the profile's player panel. The defaults stand for no
// panel: nothing opens.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct TutorialScreenHooks : HookSlots<TutorialScreenHooks> {
  using Action = std::function<void()>;

  // The first-prestige panel: `yes` runs on its yes button, `closed` whenever it goes (after
  // the yes too). False when no panel opened.
  SKYREND_SLOT(tutorials, createPrestigeTutorialPanel,
               std::function<bool(Action yes, Action closed)>) = [](Action, Action) {
    return false;
  };
  // The second-prestige explanation, whose yes button runs `yes`.
  SKYREND_SLOT(tutorials, createSecondPrestigeTutorialPanel, std::function<bool(Action yes)>) =
      [](Action) { return false; };
  // The generic notice: title, info title, info text, picture path, header icon name, whether
  // the icon comes from the clan collection (else the HUD's), yes-button label, yes action.
  struct GenericPanel {
    std::string title, infoTitle, infoDesc, picture, headerIcon;
    bool clanCollection = false;
    std::string yesLabel;
    Action yes;
  };
  SKYREND_SLOT(tutorials, createGenericTutorialPanel, std::function<bool(const GenericPanel&)>) =
      [](const GenericPanel&) { return false; };

  // The player panel where a new player chooses a name; `closed` runs when it goes. Without the
  // profile screens no panel opens and the name stays the default.
  SKYREND_SLOT(profile, createPlayerPanel, std::function<void(Action closed)>) = [](Action) {};
};
