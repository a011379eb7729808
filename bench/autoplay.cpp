// How fast the headless game simulates play: the built game's scripted player runs an hour of
// game time of seed 7 (drawing skipped) against a local skyrend-server seeded alike, with and
// without a prestige at stage 60. The figure, game_s_per_wall_s, is game seconds per wall second,
// timed from the process start, loading included; higher is better (goal: 1,000 and more in
// Release). The label is the run's line, which the speed of the engine must never change.
//
// SKYREND_BENCH_BASELINE=DIR runs DIR/skyrend (an earlier build) beside it in the same run, and
// reports its figure and whether both printed the same line. On a loaded machine wall figures
// spread by a fifth from run to run: compare against a baseline in the same run, or weigh an
// engine change by instructions (callgrind over 900 game seconds of seed 7).
// Current figure (Release, load about 1): 1,155-1,230 without a prestige, 956-1,029 with one.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  bool ok = false;
  double wall = 0;
  std::string line;
};

Run Play(const std::string& binary, const fs::path& root, const std::string& name,
         double gameSeconds, int prestigeStage) {
  const fs::path dir = root / name;
  fs::create_directories(dir);
  // The run keeps a calendar of its own that the server follows: the server's time, and with it
  // the stage bound and the day's boundary, is the game's, so the line depends neither on the
  // machine's speed nor on the hour it runs at.
  testing_support::ServerProcess server(dir / "server.db", {},
                                        {"--seed", "7", "--follow-client-clock"});
  Run run;
  if (server.port() == 0) return run;
  std::string command = binary +
                        " --headless --autoplay --fast --seed 7 --clock-start 1800000000"
                        " --seconds " +
                        std::to_string(static_cast<long long>(gameSeconds)) +
                        " --server http://127.0.0.1:" + std::to_string(server.port()) +
                        " --data-dir '" + (dir / "data").string() + "' --identity-key-file '" +
                        (dir / "identity-key").string() + "'";
  if (prestigeStage > 0) command += " --autoplay-prestige-stage " + std::to_string(prestigeStage);
  command += " 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const size_t open = output.rfind('{');
  if (open != std::string::npos) {
    run.line = output.substr(open);
    while (!run.line.empty() && run.line.back() == '\n') run.line.pop_back();
  }
  return run;
}

void BM_AutoplayHour(benchmark::State& state) {
  const double gameSeconds = static_cast<double>(state.range(0));
  const int prestigeStage = static_cast<int>(state.range(1));
  const fs::path root = fs::temp_directory_path() / "skyrend-bench-autoplay";
  const char* baseline = std::getenv("SKYREND_BENCH_BASELINE");
  int iteration = 0;
  for (auto _ : state) {
    fs::remove_all(root);
    const std::string tag = std::to_string(iteration++);
    const Run now = Play(platform::BuildPaths::BinaryDir() + "/app/skyrend", root, "now" + tag,
                         gameSeconds, prestigeStage);
    if (!now.ok || now.line.empty()) {
      state.SkipWithError("the game did not exit cleanly with its line");
      break;
    }
    state.SetIterationTime(now.wall);
    state.counters["game_s_per_wall_s"] = gameSeconds / now.wall;
    std::string label = now.line;
    if (baseline != nullptr && *baseline != '\0') {
      const Run before = Play(std::string(baseline) + "/skyrend", root, "before" + tag, gameSeconds,
                              prestigeStage);
      if (before.ok) {
        state.counters["before_game_s_per_wall_s"] = gameSeconds / before.wall;
        label +=
            before.line == now.line ? " (same line as before)" : " (BEFORE: " + before.line + ")";
      }
    }
    state.SetLabel(label);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_AutoplayHour)
    ->ArgNames({"game_s", "prestige_stage"})
    ->Args({3600, 0})
    ->Args({3600, 60})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
