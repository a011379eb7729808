#pragma once
// Support tools of the game program: they print data as the game reads it and exit without
// starting the game.
#include <optional>
#include <ostream>

#include "app/AppOptions.h"

// Runs the tool named by the options' extra flags, if any, and returns its exit code; none when
// no tool flag was given. Unknown or incomplete tool flags are an error (exit code 2).
std::optional<int> RunToolCommand(const AppOptions& options, std::ostream& out, std::ostream& err);
