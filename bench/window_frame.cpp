// One frame of the real play scene in a window, as the player sees it: the new game's intro
// ended and its tutorials done, all 37 heroes hired and attacking with their projectiles, the
// hero tab open, 540 x 960, drawn by SDL's software renderer and presented. Needs a display
// (run under xvfb-run); reports the process's CPU time per frame (goal: 4 ms at most) and
// allocations per frame once warmed up. SKYREND_WINDOW_FRAME_SHOT=FILE saves the warmed-up
// frame; the shared random draw is seeded, so the frames of two builds compare byte for byte.
// Measured under xvfb-run on a loaded machine (load 20-40 on 15 cores). Until the intro was
// ended here, the frame measured was the intro's dark ground: 11.3-12.6 ms, then 5.1-6.2 ms with
// the window shown through the display's framebuffer and scaled or tinted quads kept as drawn.
// The play scene itself, 24 runs of each build taken in turn: 5.1 ms median (4.1-7.7) before,
// 3.7 ms median (2.8-4.9) with opaque kept quads copied unblended, what lies off the screen
// dropped (the hidden tab's list) and the clear skipping what opaque copies cover; the frame
// saved is the same. Allocations a frame follow which frames are measured: 77-118 over 95-160
// frames, before and after alike (their sources not broken down yet).
// The hidden tabs' lists parked (collected for no drawing), 15 runs of each build taken in
// turn under load 13-24: 2.79 ms median (2.56-3.05) before, 2.74 ms (2.45-3.44) after, the
// same frame; most of a frame is SDL's copying of pixels. Turned quads kept as drawn and
// copied were tried: no faster here, and 590 pixels one or two levels off (SDL rounds the
// blend of a copy apart from that of a triangle), so they are not kept.
// On a faster machine (load 4 to 9), five runs of each build taken in turn: 1.37-1.71 ms with
// the clippers keeping their places and the children's layout bits, as before them.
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
