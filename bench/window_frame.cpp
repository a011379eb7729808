// One frame of the real play scene in a window, as the player sees it: all 37 heroes hired and
// attacking with their projectiles, the hero tab open, 540 x 960, drawn by SDL's software
// renderer and presented. Needs a display (run under xvfb-run); reports the process's CPU time
// per frame (goal: 4 ms at most) and allocations per frame once warmed up. Measured under
// xvfb-run on a loaded machine (load about 40 on 15 cores): 11.3-12.6 ms, about 2 allocations;
// with the window shown through the display's framebuffer and scaled or tinted quads kept as
// drawn, 5.1-6.2 ms (13.2-16.9 ms before in the same runs). Allocations a frame follow how many
// frames are measured, as the game's events fall in or out of them: over about 100 frames,
// 4.3-5.8 before and 3.4-5.0 after, a kept quad made now and then among them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiLayout.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  // A software renderer, as on a machine without a graphics driver.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench_support::BenchGame game("skyrend_bench_window");
  ZVTool::SharedRandom().seed(7);  // the same frame in every run, to compare pictures
  platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
  {
    bench_support::LoadedPlayScene scene;
    auto step = [&] { scene.Step(); };
    if (scene.loaded()) bench_support::SkipGameIntro(scene);
    if (!bench_support::HireEveryHero(50, true)) {
      state.SkipWithError("the play scene did not load");
    } else {
      platform::SdlRenderer renderer("Skyrend", 540, 960);
      if (!renderer.IsOpen()) {
        state.SkipWithError("no window could be opened (run under xvfb-run)");
      } else {
        platform::TextLayout::SetMeasuringRenderer(&renderer);
        platform::UiLayout::Install();
        for (int i = 0; i < 600; ++i) {  // every hero has attacked and its pool is filled
          step();
          platform::SceneRenderer::Render(renderer);
        }
        // The warmed-up frame as a picture, to compare drawing before and after a change.
        if (const char* shot = std::getenv("SKYREND_WINDOW_FRAME_SHOT")) {
          platform::Texture picture;
          if (!renderer.ReadPixels(picture) || !platform::SavePng(picture, shot)) {
            state.SkipWithError("the frame could not be saved");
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
        state.counters["batches"] = renderer.LastFrameBatches();
        state.counters["prescaled"] = renderer.LastFramePrescaledDraws();
        state.counters["opaque"] = renderer.OpaquePrescaledCount();
        platform::SceneRenderer::SetPrePass(nullptr);
        platform::TextLayout::SetMeasuringRenderer(nullptr);
      }
    }
  }
}
BENCHMARK(BM_WindowFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
