// How fast the headless game simulates play: the built game's scripted player runs an hour of
// game time (drawing skipped) against a local skyrend-server; the figure is game seconds per
// wall second, timed from the process start, loading included.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

void BM_AutoplayHour(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "skyrend-bench-autoplay";
  fs::remove_all(root);
  fs::create_directories(root);
  testing_support::ServerProcess server(root / "server.db");
  if (server.port() == 0) {
    state.SkipWithError("the local server did not start");
    return;
  }
  const double gameSeconds = static_cast<double>(state.range(0));
  int run = 0;
  for (auto _ : state) {
    const std::string data = (root / ("data" + std::to_string(run++))).string();
    const std::string command = std::string(SKYREND_BINARY_DIR "/app/skyrend") +
                                " --headless --autoplay --fast --seed 1 --seconds " +
                                std::to_string(static_cast<long long>(gameSeconds)) +
                                " --server http://127.0.0.1:" + std::to_string(server.port()) +
                                " --data-dir '" + data + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit cleanly");
      break;
    }
    state.SetIterationTime(wall);
    state.counters["game_s_per_wall_s"] = gameSeconds / wall;
  }
  fs::remove_all(root);
}
BENCHMARK(BM_AutoplayHour)->Arg(3600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
