/*
 * Treats the first leftover command-line word as the tool's flag and the rest as its arguments.
 * Checks go from no words at all, through unknown flags and wrong counts, to the tool itself,
 * whose result becomes the exit code.
 */
#include "app/ToolCommands.h"

#include <string>
#include <vector>

#include "data/SaveCommands.h"
#include "platform/io/FileSystem.h"
#include "raid/RaidSimulation.h"
#include "server/DataCommands.h"

std::optional<int> RunToolCommand(const AppOptions& options, std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& args = options.extra;
  if (args.empty()) return std::nullopt;
  // Downloaded documents and saves live in the data folder the game would use.
  if (!options.dataDir.empty()) platform::FileSystem::SetDataRoot(options.dataDir);

  const std::string& flag = args[0];
  // Handled before the count check because the simulation gets however many arguments follow and
  // judges them itself.
  if (flag == "--raid-sim") return RunRaidSimulation({args.begin() + 1, args.end()}, options.seed, out, err);
  const bool takesValue = flag == "--dump-document" || flag == "--decrypt-save";
  // The count includes the flag: "--dump-document ServerVarsInfo" is 2 words, and a third word
  // ends in exit code 2.
  const size_t expected = takesValue ? 2 : 1;
  if (flag != "--dump-server-vars" && !takesValue) {
    err << "skyrend: unknown flag " << flag << " (see --help)\n";
    return 2;
  }
  if (args.size() != expected) {
    err << "skyrend: " << flag << (takesValue ? " takes one value" : " takes no value")
        << " and goes alone (see --help)\n";
    return 2;
  }
  if (flag == "--dump-document") return DumpDocument(args[1], out);
  if (flag == "--decrypt-save") return DecryptSave(args[1], out);
  // The checks above leave only --dump-server-vars to reach this line.
  return DumpServerVars(out);
}
