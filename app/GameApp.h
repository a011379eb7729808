#pragma once
// The outer loop of the game program: window or headless, input, frames, drawing, quitting.
#include "app/AppOptions.h"

// Runs the game until the window closes, Escape goes unhandled, the engine asks to quit or the
// frame or time limit is reached. Returns the process exit code.
int RunGame(const AppOptions& options);
