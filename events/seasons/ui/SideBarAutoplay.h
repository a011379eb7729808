#pragma once
// The scripted player's presses on the event side bar's buttons, for the strategies whose
// buttons stand there.
#include "ui/autoplay/ScriptedStrategy.h"

class PrescheduledSideBarButtonScript;

// A press on a side bar button: a collapsed one is reached by pulling the bar out first, which
// takes the turn. False when the button cannot be reached.
bool PressSideBarButtonFor(ScriptedPlayer& player, PrescheduledSideBarButtonScript& entry, platform::Button* press);

class SideBarAutoplay : public ScriptedStrategy {
 protected:
  bool PressSideBarButton(PrescheduledSideBarButtonScript& entry, platform::Button* press) {
    return PressSideBarButtonFor(player(), entry, press);
  }
};
