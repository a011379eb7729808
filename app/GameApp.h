#pragma once
// The outer loop of the game program: window or headless, input, frames, drawing, quitting.
#include <string>
#include <vector>

#include "app/AppOptions.h"

// Runs the game until the window closes, Escape goes unhandled, the engine asks to quit or the
// frame or time limit is reached. Returns the process exit code.
int RunGame(const AppOptions& options);

// The sheets the icons named inside texts (<sprite name=diamond>) are looked up in, in order.
const std::vector<std::string>& InlineIconCollections();
