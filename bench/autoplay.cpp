// How fast the headless game simulates play: the built game's scripted player runs an hour of
// game time of seed 7 (drawing skipped) against a local skyrend-server seeded alike, with and
// without a prestige at stage 60; the figure is game seconds per wall second, timed from the
// process start, loading included (goal: 1,000 and more in Release). The label is the run's
// line, which the speed of the engine must never change.
//
// SKYREND_BENCH_BASELINE=DIR runs DIR/skyrend (an earlier build) beside it in the same run, and
// reports its figure and whether both printed the same line.
//
// On a shared, loaded machine (load about 22 on 15 cores) wall figures spread by a fifth from run
// to run, so engine changes are weighed by instructions (callgrind, 900 game seconds of seed 7):
// 4,890M before the timer heap, the single guard of the update passes, the parent rectangle handed
// down the layout pass and the owner row of timed calls; 4,656M after (-4.8%). Wall, 3,600 game
// seconds, two runs each: 452-512 (before 394-562) without a prestige, 468-524 (before 443-477)
// with one at stage 60, the same line both times. Particles standing still in runs that draw
// nothing, rectangles kept for their children in the layout pass and sprite frames found by name
// through an index: 4,931M before, 4,727M after (-4.1%), the same line at 900 and 1,800 game
// seconds and at 2,100 with a prestige at stage 60. 900 game seconds, three runs each (load 18 to
// 40 on 15 cores): the client's CPU 1.74-2.03 s before, 1.69-1.91 s after, and 1.2-1.5 s more
// of wall time in both, most of it in the files' flushes (115 fsync, 0.4 s) and the wait for
// each server reply (0.4 s). A scroll view's frame step working each rectangle out once, a
// hero's buy amount skipping the count of affordable levels where the choice (one level, or a
// rounded fixed amount) decides it, and the clan button asking for the stage reached only when
// shown (server seeded 3): 4,739.3M before, 4,564.1M after (-3.7%), the same line at 900 and
// 1,800 game seconds and at 2,100 with a prestige at stage 60 (two prestiges). 900 game
// seconds, three runs each (load 19 to 28): wall 2.5-3.5 s before, 2.8-3.1 s after. Tooltips
// on the touch event only while shown or pressed, and the hit test's tie-break comparing two
// sibling indices below the common parent (server seeded 3): 4,300.5M before, 4,156.1M after
// (-3.4%); the tooltips' touch handler 75.2M before, 2,460 instructions after, the touch
// controller's reading of the fingers (which raises that event) 362.4M and 220.0M, the widgets'
// input (UiEventSystem::DispatchInput, most of it the clicked buttons' work) 622.3M and 620.8M,
// its hit test 334.8M and 331.9M; the same line at 900 and 1,800 game seconds. 3,600 game
// seconds, three runs each (load 12 to 15): wall 5.9-6.1 s (user 5.2-5.3 s) before, 5.4-5.6 s
// (user 4.7-4.9 s) after.
// The layout pass keeping an unchanged placement without a call, placing childless objects in their
// parent's loop and taking one memo for all roots when it only places: its 1,800 rebuilds in 900
// game seconds (about 1,620 objects and 490 rectangles each) 254.7M before, 239.4M after (-6.0%);
// in all 4,253.4M before, 4,237.8M after (-0.4%), the same line at 900 game seconds. Nothing tells
// the pass which fields changed (they are written in place), so it still reads every rectangle.
// 3,600 game seconds, three runs each (load 42 to 44): wall 9.1-10.3 s before, 8.8-9.8 s after, the
// same line. At 1,800 game seconds (server seeded 3) the line takes one of two values from run to
// run, with the earlier build as with this one.
// The buy buttons keeping what a change of gold does not move (a skill's level prices and its cap
// bonus in whole levels, a hero's and the sword master's offered price and damage gain, the faces
// the rows set) (server seeded 3): 4,252.9M before, 4,124.1M after (-3.0%) at 900 game seconds,
// 16,786.4M and 16,122.9M (-4.0%) at 3,600, the same line at 900, 1,800 and 3,600. 3,600 game
// seconds with the server seeded 7, three runs each (load about 15): wall 6.01-6.09 s before,
// 5.85-5.90 s after.
// Then, together (server seeded 7, 3,600 game seconds, the same line): timed calls found by
// owner and taken over in place, routine passes over live slots only, the research turn selecting
// only the node it raises, idle components resting out of the pass, value tweens without their
// object's lookup, the unturned parent's inverse without divisions, the save's big objects built
// in one piece and outside JSON read directly, scroll views reading their bounds once, kept
// rectangles between passes, big subtrees sealed with plans of their own, one walk of the widgets
// a touch: 14,632M instructions before, 11,784M after (-19.5%); user time 4.71-4.77 s before,
// 4.21-4.34 s after (three runs each, load about 10); the benchmark, three runs: 701-743 game
// seconds a wall second before, 777-801 after without a prestige; 690-716 and 732-767 with one.
// Then (server seeded 7, 3,600 game seconds): hot fields of objects and transforms together, the
// update pass asking ahead for the next component, layout skipping subtrees without rectangles,
// widgets keeping their clippers and layer bit, resting coins, projectiles and tap bursts out of
// the update pass, sounds and clips found once, kept buy-button texts, the server's kept
// connection and warm worker: the benchmark, three runs, 829-843 game seconds a wall second
// before, 983-1,003 after without a prestige, the same line each time. With a prestige at 60:
// 787-792 before, 907-933 after, and the lines differ: the server bounds a reported stage by the
// real seconds since the last report, and at this speed the run outruns the bound (clamped
// reports 15 before, 75-91 after), so the prestige run's line now depends on the machine's speed.
// Since then each run keeps its own calendar (--clock-start) and its server follows it, and the
// prestige line repeats. Then: a clipper switched off keeps its place (the widgets' clip records
// rebuilt over the prestige hour 695,160 -> 45,072 times), the touch walk and the layout pass ask
// for fields ahead, and each object keeps bits of which of its first children have laid-out
// parts (the pass's share of samples 7.5% -> 6.6%). Six runs each (load about 1): 1,104-1,209
// game seconds a wall second before, 1,155-1,230 after without a prestige; 925-977 and 956-1,029
// with one; the same line every time. On a faster machine (load 4 to 9), five runs beside the
// build these steps started from: 2,363-2,485 before, 2,408-2,644 after without a prestige;
// 1,927-2,095 and 2,012-2,122 with one; the same line every time.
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
