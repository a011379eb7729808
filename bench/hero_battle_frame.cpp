// One frame of the real play scene with all 37 heroes hired and attacking, their projectiles in
// flight and the hero tab open: the engine's update (the heroes' 0.1 s updates, the flights, the
// battle) and the drawing into the null renderer. Reports ns and allocations per frame once
// warmed up.
//
// Allocations a frame (Release, three runs of the default length each): 0.38-0.43 for /0 and
// 1.23-1.25 for /1 when sounds past the fifteen idle players were made and destroyed and the
// pools still grew while counted; with the spare sound players and a minute's warm-up, 0.28-0.31
// and 0.24-0.25 (0.27-0.29 and 0.23-0.24 in a later set of runs); with the passive skill rows
// keeping their texts, the clip queues keeping their room and the helper orb's kept lists,
// 0.18-0.19 and 0.13-0.16. What is left is not the battle's: the new game's intro (about 0.04),
// the stored preferences written after a tracked stage (0.04), each new monster's body at a
// change of theme (0.04), pools growing at a new peak and, in a longer run, the periodic save
// (2.0 a frame over 207,000 frames, eleven saves: the save dictionaries every participant
// builds).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"

namespace {

void BM_HeroBattleFrame(benchmark::State& state) {
  const bool projectiles = state.range(0) != 0;
  bench_support::BenchGame game("skyrend_bench_heroes");
  platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
  {
    bench_support::LoadedPlayScene scene;
    auto step = [&] { scene.Step(); };
    if (!bench_support::HireEveryHero(50, projectiles)) {
      state.SkipWithError("the play scene did not load");
    } else {
      platform::NullRenderer renderer(540, 960);
      // A minute: every hero has attacked and the pools of projectiles, coins and floating
      // texts have grown to what the fight needs.
      for (int i = 0; i < 3600; ++i) {
        step();
        platform::SceneRenderer::Render(renderer);
      }
      // With SKYREND_HERO_PICTURE set to a folder, a picture of the frame for looking at it.
      if (const char* folder = std::getenv("SKYREND_HERO_PICTURE")) {
        platform::SdlRenderer picture("heroes", 540, 960);
        platform::Texture out;
        if (picture.IsOpen()) {
          platform::SceneRenderer::Render(picture);
          if (picture.ReadPixels(out)) {
            platform::SavePng(
                out, std::string(folder) + "/heroes" + std::to_string(projectiles) + ".png");
          }
        }
      }
      const int shown = bench_support::ShownHeroes();
      {
        bench_support::AllocationScope scope(state);
        for (auto _ : state) {
          step();
          platform::SceneRenderer::Render(renderer);
          benchmark::ClobberMemory();
        }
      }
      state.counters["heroes"] = shown;
      state.counters["quads"] = static_cast<double>(renderer.Commands().size());
    }
  }
}
BENCHMARK(BM_HeroBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
