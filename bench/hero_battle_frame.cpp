// One frame of the real play scene with all 37 heroes hired and attacking, their projectiles in
// flight and the hero tab open: the engine's update (the heroes' 0.1 s updates, the flights, the
// battle) and the drawing into the null renderer. Reports ns and allocations per frame once
// warmed up; /1 has the projectiles, /0 not. The battle itself should allocate nothing: what
// remains comes from elsewhere (the new game's intro, the preferences written after a tracked
// stage, a new monster body at a change of theme, pools growing at a new peak and, in a long run,
// the periodic save). Current figure (Release): 0.18-0.19 allocations a frame for /0, 0.13-0.16
// for /1.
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
