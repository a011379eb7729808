#pragma once
// Registers the game's scenes for the program: the loading scene and the play scene with the
// placeholder play screen as its visible content.
#include "app/AppOptions.h"

void RegisterGameScenes(const AppOptions& options);
