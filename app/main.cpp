#include <iostream>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/GameScenes.h"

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
  for (const std::string& flag : options.extra) {
    std::cerr << "skyrend: unknown flag " << flag << " (see --help)\n";
    return 2;
  }
  RegisterGameScenes(options);
  return RunGame(options);
}
