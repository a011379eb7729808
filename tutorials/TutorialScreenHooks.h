#pragma once
// What the tutorials ask of their own panels (tutorials/ui), which sit a layer above them. The
// panels fill these at static initialisation; the defaults stand for no panel: nothing opens.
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
};
