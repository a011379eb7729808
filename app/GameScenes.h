#pragma once
// Registers the game's scenes for the program: the loading scene and the play scene, each built
// from what the subsystems register for it.
#include "app/AppOptions.h"

void RegisterGameScenes(const AppOptions& options);
