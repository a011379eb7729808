#pragma once
// Facts of the running game that folders at every height hear. Each is raised by the one folder
// named beside it, once per occurrence; every folder hears it directly, with no hook to fill.
#include "platform/core/Event.h"

namespace GameEvents {

// battle: the player is now on this stage (a new stage reached, a prestige's start stage, a
// skip); raised after the stage logic has taken it.
platform::Event<int>& StageChanged();
// prestige: a prestige is about to reset the run; the models still hold the old run.
platform::Event<>& PrePrestige();
// prestige: a prestige succeeded and the run has been reset to its start stage.
platform::Event<>& Prestige();
// startup: the account has registered (a new player) or signed in again.
platform::Event<>& AccountRegistered();
// heroes: the heroes' total damage per second changed.
platform::Event<>& HelperDPSChanged();

}  // namespace GameEvents
