// Drawing one frame of a busy screen onto the null renderer: 600 sprites, 120 rich-text labels
// and a laid-out list, with the UI layout pass. Reports ns per frame and allocations per frame.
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
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

using namespace platform;

namespace {

// The sprites fill a grid of 20 columns and 30 rows: index 0 lands at (-5, -9) and index 599 at
// (4.5, 8.4).
void BuildScene() {
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;
  for (int i = 0; i < 600; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition(
        {static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 0.6f - 9, 0});
    Sprite* s = go->AddComponent<Sprite>();
    // Forty names over 600 sprites give 15 sprites per name, and the three sorting orders
    // alternate from one sprite to the next, so creation order is not drawing order.
    s->SetSprite("icon_" + std::to_string(i % 40));
    s->sortingOrder = i % 3;
  }
  auto* list = GameObject::Create("List")->AddComponent<RectTransform>();
  list->sizeDelta = {10, 18};
  list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 0.05f;
  // At their set heights the rows need 120 * 0.4 + 119 * 0.05 = 53.95 units, far more than the
  // list's 18.
  for (int i = 0; i < 120; ++i) {
    auto* row = GameObject::Create("Row", list->gameObject())->AddComponent<RectTransform>();
    row->sizeDelta = {10, 0.4f};
    Label* label = row->gameObject()->AddComponent<Label>();
    label->fontSize = 0.3f;
    label->SetText("Hero " + std::to_string(i) + " <color=#F9D224>Lv. " + std::to_string(i * 7) +
                   "</color> <sprite name=coin> 1.5aa");
  }
}

void BM_SceneRenderFrame(benchmark::State& state) {
  Engine engine;
  // The scene's content is made by the registered callback, so registration has to come before
  // LoadScene.
  SceneManager::Register("BenchScene", [](Scene&) { BuildScene(); });
  SceneManager::LoadScene("BenchScene");
  engine.Step();
  engine.Step();
  UiLayout::Install();
  NullRenderer renderer(540, 960);
  SceneRenderer::Render(renderer);  // warm caches and vectors
  {
    // The inner block ends the allocation scope before the pre-pass is cleared, keeping that
    // cleanup out of the counts.
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      SceneRenderer::Render(renderer);
      benchmark::DoNotOptimize(renderer.Commands().size());
    }
  }
  // The pre-pass is set on the class, not on this renderer, so it would otherwise outlast the
  // local engine and scene.
  SceneRenderer::SetPrePass(nullptr);
}
BENCHMARK(BM_SceneRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
