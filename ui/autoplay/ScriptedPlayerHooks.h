#pragma once
// What the scripted player's strategies ask of the subsystems above theirs.
#include <functional>

#include "foundation/HookSlots.h"

class ScriptedPlayer;
namespace platform {
class Button;
class GameObject;
}  // namespace platform

struct ScriptedPlayerHooks : HookSlots<ScriptedPlayerHooks> {
  // Whether a raid fight is on: the prestige waits for its end.
  SKYREND_SLOT(raid, raidFightOn, std::function<bool()>) = [] { return false; };
  // Presses the yes of a question the game puts before a prestige (an ended season's rewards
  // still waiting); false when none is open.
  SKYREND_SLOT(events, answerPrestigeQuestion, std::function<bool(ScriptedPlayer&)>) =
      [](ScriptedPlayer&) { return false; };
  // A press on a button of the event side bar, through the side bar's entry on `button`; false
  // when it cannot be reached.
  SKYREND_SLOT(events, pressSideBarEntry,
               std::function<bool(ScriptedPlayer&, platform::GameObject& button, platform::Button* press)>) =
      [](ScriptedPlayer&, platform::GameObject&, platform::Button*) { return false; };
  // The offer to make an account, declined; false when it is not open.
  SKYREND_SLOT(startup, declineAccountOffer, std::function<bool(ScriptedPlayer&)>) =
      [](ScriptedPlayer&) { return false; };
  // The name a new game's intro asks for: the default is kept, the panel closed; false when it is
  // not open.
  SKYREND_SLOT(profile, closeNamePanel, std::function<bool(ScriptedPlayer&)>) =
      [](ScriptedPlayer&) { return false; };
  // The tournament's information, opened by its tutorial: read and closed; false when it is not
  // open.
  SKYREND_SLOT(tournaments, closeTournamentInfo, std::function<bool(ScriptedPlayer&)>) =
      [](ScriptedPlayer&) { return false; };
};
