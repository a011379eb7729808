// One frame of the real play scene in a window, as the player sees it: the new game's intro
// ended and its tutorials done, all 37 heroes hired and attacking with their projectiles, the
// hero tab open, 540 x 960, drawn by SDL's software renderer and presented. Needs a display
// (run under xvfb-run); reports the process's CPU time per frame (goal: 4 ms at most) and
// allocations per frame once warmed up. Most of a frame is SDL's copying of pixels, so compare
// builds in turn on one machine. SKYREND_WINDOW_FRAME_SHOT=FILE saves the warmed-up frame; the
// shared random draw is seeded, so the frames of two builds compare byte for byte. Current
// figure (Release, load 4 to 9): 1.37-1.71 ms.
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
