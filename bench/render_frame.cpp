// One frame of 1,000 textured sprites drawn through the scene renderer: a quarter sliced, a
// quarter turned, a quarter tinted and a quarter plain, most from one sprite sheet and one in
// ten from a texture of its own. Into the null renderer (the draw list only) and into SDL's
// software renderer on a 540 x 960 surface in memory. Reports ns per frame and allocations per
// frame once warmed up (target for the null renderer: none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/sdl/SdlLibrary.h"

using namespace platform;

namespace {

std::shared_ptr<Texture> Pattern(int w, int h, uint8_t seed) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < t->rgba.size(); ++i) t->rgba[i] = static_cast<uint8_t>(i * 7 + seed);
  for (size_t i = 3; i < t->rgba.size(); i += 4) t->rgba[i] = 255;
  return t;
}

struct Art {
  std::shared_ptr<const SpriteAtlas> atlas;
  std::shared_ptr<Texture> loose;
};

Art& TheArt() {
  static Art art = [] {
    Art a;
    a.atlas = SpriteAtlas::FromLayout(R"({"frames": [
        {"name": "panel", "x": 0, "y": 0, "w": 64, "h": 64,
         "border": {"left": 16, "right": 16, "top": 16, "bottom": 16}},
        {"name": "icon", "x": 64, "y": 0, "w": 48, "h": 48},
        {"name": "gem", "x": 112, "y": 0, "w": 24, "h": 40, "rotated": true}]})",
                                      Pattern(256, 128, 1));
    a.loose = Pattern(40, 40, 9);
    return a;
  }();
  return art;
}

void BuildScene() {
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 4.8f;  // 100 pixels a unit
  SpriteCollection* sheet = SpriteCollection::Register("BenchSheet", TheArt().atlas);
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition(
        {static_cast<float>(i % 25) * 0.2f - 2.4f, static_cast<float>(i / 25) * 0.22f - 4.4f, 0});
    Sprite* s = go->AddComponent<Sprite>();
    s->sortingOrder = i % 3;
    if (i % 10 == 9) {
      s->texture = TheArt().loose;
      continue;
    }
    switch (i % 4) {
      case 0:
        s->SetSprite(sheet, "panel");
        s->type = SpriteType::Sliced;
        s->dimensions = {90, 50};
        break;
      case 1:
        s->SetSprite(sheet, "gem");
        go->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
        break;
      case 2:
        s->SetSprite(sheet, "icon");
        s->color = {1, 0.6f, 0.3f, 0.7f};
        break;
      default: s->SetSprite(sheet, "icon"); break;
    }
  }
}

void RunFrames(benchmark::State& state, Renderer& renderer) {
  SceneRenderer::Render(renderer);  // warm caches, vectors and uploads
  SceneRenderer::Render(renderer);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    SceneRenderer::Render(renderer);
    benchmark::ClobberMemory();
  }
}

void BM_RenderFrameNull(benchmark::State& state) {
  Engine engine;
  SceneManager::Register("RenderBench", [](Scene&) { BuildScene(); });
  SceneManager::LoadScene("RenderBench");
  engine.Step();
  engine.Step();
  NullRenderer renderer(540, 960);
  RunFrames(state, renderer);
  state.counters["quads"] = static_cast<double>(renderer.Commands().size());
  state.counters["batches"] = renderer.BatchCount();
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameSoftware(benchmark::State& state) {
  Engine engine;
  SceneManager::Register("RenderBench", [](Scene&) { BuildScene(); });
  SceneManager::LoadScene("RenderBench");
  engine.Step();
  engine.Step();
  SDL_Surface* surface = platform::sdl::LoadCore()->SDL_CreateRGBSurfaceWithFormat(
      0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  {
    SdlRenderer renderer(surface);
    if (!renderer.IsOpen()) {
      state.SkipWithError("no software renderer");
    } else {
      RunFrames(state, renderer);
      state.counters["batches"] = renderer.LastFrameBatches();
    }
  }
  platform::sdl::LoadCore()->SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMicrosecond);

}  // namespace
