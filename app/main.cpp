/*
 * Parses the command line and then either stops early, for an error, help or a tool, or registers
 * the scenes and runs the game.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "app/ToolCommands.h"

int main(int argc, char** argv) {
  AppOptions options = AppOptions::Parse(argc, argv);
  if (!options.error.empty()) {
    std::cerr << "skyrend: " << options.error << "\n";
    AppOptions::PrintHelp(std::cerr);
    return 2;
  }
  if (options.help) {
    AppOptions::PrintHelp(std::cout);
    return 0;
  }
  // The condition tests whether a code is present, not its value, so a tool that succeeds with 0
  // still ends the program here.
  if (std::optional<int> code = RunToolCommand(options, std::cout, std::cerr)) return *code;
  // Must come before the scenes are registered, since registration reads `headless` to set the
  // network waits.
  if (options.listSeams || options.checkScreens) options.headless = true;
  RegisterGameScenes(options);
  return RunGame(options);
}
