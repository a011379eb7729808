// Start-up time of the built game program: a headless boot with a save and every downloaded
// document, timed from spawning the process to its "game loaded" log line, against a local
// skyrend-server. A trivial program started the same way gives the floor of process creation.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/io/BuildPaths.h"
#include "testing/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Compared with a whole line of stderr, so it has to match the program's log line to the letter,
// prefix included.
constexpr const char* kLoadedLine = "[info] startup: game loaded";

struct Run {
  double toLineMs = -1;  // -1: the line never came
  double toExitMs = 0;
  // Stays -1 when the program could not be spawned or was ended by a signal.
  int exitCode = -1;
};

// Spawns the program with stderr on a pipe and times it to the first line equal to `line`
// (none: to its exit).
Run TimeProgram(const std::vector<std::string>& args, const char* line) {
  Run run;
  int err[2];
  if (pipe(err) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // The child has no use for the read end; its stderr now goes to the write end.
  posix_spawn_file_actions_addclose(&actions, err[0]);
  // posix_spawn takes pointers to mutable characters, so argv points into this copy, which has to
  // stay alive and unchanged until the spawn call returns.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // stream after the child exits.
  close(err[1]);
  std::string pending;
  char buffer[4096];
  ssize_t n;
  // Reading goes on after the line was found: a child that keeps logging would otherwise block on
  // a full pipe and never exit, and the wait below would hang.
  while (spawned && (n = read(err[0], buffer, sizeof buffer)) > 0) {
    if (!line || run.toLineMs >= 0) continue;
    // A read can end in the middle of a line, so the unfinished tail waits here for the next one:
    // "[info] startup: ga" followed by "me loaded\n" still matches.
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (pending.compare(0, end, line) == 0) {
        run.toLineMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        break;
      }
    }
  }
  close(err[0]);
  // Nothing was started, so there is no child to wait for; the defaults tell the caller of the
  // failure.
  if (!spawned) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // With no line to look for, both times are the exit time, so a caller can't mistake the run for
  // one whose line never came.
  if (!line) run.toLineMs = run.toExitMs;
  return run;
}

// A data folder that has been through one full boot: registered player, save files and the
// documents the server serves downloaded (they differ from the packaged copies by a line end).
struct BootFixture {
  fs::path root;
  std::unique_ptr<testing_support::ServerProcess> server;
  std::string error;

  BootFixture() {
    std::random_device random;
    root = fs::temp_directory_path() / ("skyrend-bench-boot-" + std::to_string(random()));
    fs::create_directories(root / "documents");
    for (const auto& entry : fs::directory_iterator(fs::path(platform::BuildPaths::SourceDir()) /
                                                    "resources" / "Documents")) {
      fs::path copy = root / "documents" / entry.path().filename();
      fs::copy_file(entry.path(), copy);
      std::ofstream(copy, std::ios::app) << "\n";
    }
    server =
        std::make_unique<testing_support::ServerProcess>(root / "server.db", root / "documents");
    // The constructor reports failure through error, not by throwing; a benchmark has to check it
    // before using the fixture.
    if (server->port() <= 0) {
      error = "skyrend-server did not start: " + server->firstLine();
      return;
    }
    // This boot fills the data folder that the measured boots reuse. It runs to its exit and its
    // time is dropped.
    Run first = TimeProgram(Args({"--seconds", "10"}), nullptr);
    if (first.exitCode != 0)
      error = "the preparing boot failed";
    else if (!fs::exists(root / "data" / "gamedata"))
      error = "no document was downloaded";
  }
  ~BootFixture() {
    // The server goes first because its database lies under root. The error_code form of
    // remove_all reports a failed removal without throwing out of the destructor.
    server.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::vector<std::string> Args(std::vector<std::string> extra) const {
    std::vector<std::string> args = {platform::BuildPaths::BinaryDir() + "/app/skyrend",
                                     "--headless",
                                     "--server",
                                     "http://127.0.0.1:" + std::to_string(server->port()),
                                     "--data-dir",
                                     (root / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
};

// Built on the first call and kept until the program ends, so the server start and the preparing
// boot happen once and outside the timed loop, even if the benchmark function is entered again.
BootFixture& Fixture() {
  static BootFixture fixture;
  return fixture;
}

// Picks the nearest rank without interpolating. With 60 values, 0.9 gives 0.9 * 59 + 0.5 = 53.6,
// so index 53, the 54th smallest; 0.5 gives index 30. The vector is taken by value because it gets
// sorted.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void Report(benchmark::State& state, const std::vector<double>& toLine,
            const std::vector<double>& toExit) {
  state.counters["median_ms"] = Percentile(toLine, 0.5);
  state.counters["p90_ms"] = Percentile(toLine, 0.9);
  state.counters["exit_median_ms"] = Percentile(toExit, 0.5);
}

void BM_HeadlessBootToGameLoaded(benchmark::State& state) {
  BootFixture& fixture = Fixture();
  if (!fixture.error.empty()) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  const std::vector<std::string> args = fixture.Args({"--seconds", "10", "--quit-when-loaded"});
  std::vector<double> toLine, toExit;
  for (auto _ : state) {
    Run run = TimeProgram(args, kLoadedLine);
    // Both are needed: a program can print the line and still fail on its way out, and such a run
    // must not enter the figures.
    if (run.toLineMs < 0 || run.exitCode != 0) {
      state.SkipWithError("a boot did not reach \"game loaded\" or failed");
      return;
    }
    // Manual time is given in seconds. Only the time to the line counts as the iteration; shutting
    // down is reported apart as exit_median_ms.
    state.SetIterationTime(run.toLineMs / 1000.0);
    toLine.push_back(run.toLineMs);
    toExit.push_back(run.toExitMs);
  }
  Report(state, toLine, toExit);
}

void BM_TrivialProgram(benchmark::State& state) {
  std::vector<double> toExit;
  for (auto _ : state) {
    Run run = TimeProgram({"/bin/true"}, nullptr);
    state.SetIterationTime(run.toExitMs / 1000.0);
    toExit.push_back(run.toExitMs);
  }
  // No line is awaited here, so the exit times stand in for both series.
  Report(state, toExit, toExit);
}

}  // namespace

// The fixed count gives the percentiles 60 samples, whatever a single boot takes.
BENCHMARK(BM_HeadlessBootToGameLoaded)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrivialProgram)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
