// One frame of the real play screen with the heroes list open on 100 rows (a sliced frame, a
// label and a button each), 50 tooltip buttons listening for touches and 10 alert panels open:
// the engine's update, the tweens and the layout, then the drawing into the null renderer.
// Reports ns per frame and allocations per frame once warmed up (target: none).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "startup/GameController.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

using platform::GameObject;
using platform::RectTransform;

// Makes a child object with a RectTransform of the given size; anchors, pivot and position are
// left to the caller.
RectTransform* Rect(const std::string& name, GameObject* parent, platform::Vector2 size) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

// Adds 100 rows under the content, each on the given layer with its label and button, and then
// makes the content tall enough to hold them.
void FillList(RectTransform* content, int layer) {
  constexpr float kRowHeight = 1.4f;
  for (int i = 0; i < 100; ++i) {
    RectTransform* row = Rect("Row", content->gameObject(), {10.4f, kRowHeight});
    // Anchor and pivot both sit at the top centre, so a row's position is the offset of its top
    // edge from the content's top. Row 2 starts at -2.8, and row 99 at -138.6 with its bottom at
    // -140.
    row->anchorMin = row->anchorMax = {0.5f, 1};
    row->pivot = {0.5f, 1};
    row->anchoredPosition = {0, -i * kRowHeight};
    GameObject* go = row->gameObject();
    go->SetLayer(layer);
    auto* frame = go->AddComponent<platform::Sprite>();
    frame->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "listRow");
    frame->type = platform::SpriteType::Sliced;
    // The sprite is sized at 100 units to one of the rect's: 10.4 by 1.4 becomes 1040 by 140.
    frame->dimensions = {1040, 140};
    auto* label = GameObject::Create("Name", go)->AddComponent<platform::Label>();
    label->SetText("Hero " + std::to_string(i + 1));
    label->gameObject()->SetLayer(layer);
    RectTransform* buy = Rect("Buy", go, {2.4f, 1});
    buy->gameObject()->SetLayer(layer);
    buy->gameObject()->AddComponent<platform::Button>();
    // Even indices only, which gives 50 tooltips for the 100 rows.
    if (i % 2 == 0) {
      // The scope lasts to the end of this block, so the tooltip's button, root, container and
      // both texts are assigned before it closes.
      platform::DeferAwakeScope defer;
      auto* tip = buy->gameObject()->AddComponent<TooltipButton>();
      tip->button = buy->gameObject()->GetComponent<platform::Button>();
      RectTransform* bubble = Rect("Bubble", buy->gameObject(), {0, 0});
      tip->tooltipRoot = bubble;
      RectTransform* box = Rect("TextBox", bubble->gameObject(), {3, 1});
      tip->textContainer = box;
      tip->titleText =
          GameObject::Create("Title", box->gameObject())->AddComponent<RichTextLabel>();
      tip->descText = GameObject::Create("Desc", box->gameObject())->AddComponent<RichTextLabel>();
    }
  }
  // Only the height changes, to 100 * 1.4 = 140; the width keeps its value.
  content->sizeDelta = {content->sizeDelta.x, 100 * kRowHeight};
}

// The inner block ends the scene before the game that it runs in. Setup fills the list, opens its
// tab and the panels, and warms up; the timed loop then repeats the same step and render.
void BM_PlayScreenFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_screen");
  {
    bench_support::LoadedPlayScene scene;
    auto step = [&] { scene.Step(); };
    MenuBar* bar = MenuBar::instance();
    // Both the menu bar and the finished load are needed, as the list is filled through the bar's
    // tab content.
    if (bar == nullptr || !GameController::isGameLoaded()) {
      state.SkipWithError("the play scene did not load");
    } else {
      RectTransform* content = bar->GetTabContent(Tab::TabHelper);
      // The rows take the content's own layer, and they exist before the tab is opened, so the
      // switch already meets the full list.
      FillList(content, content->gameObject()->layer());
      bar->SwitchTab(Tab::TabHelper, true);
      for (int i = 0; i < 10; ++i) {
        PanelModel::instance()->CreateAlertPanel("ALERT", "ALERT_DESC");
      }
      platform::NullRenderer renderer(540, 960);
      for (int i = 0; i < 120; ++i) {  // the slides end, caches and vectors settle
        step();
        platform::SceneRenderer::Render(renderer);
      }
      {
        // Starts counting only after the 120 warm-up frames, so the building of rows and panels
        // and the growth of buffers do not show up as per-frame allocations.
        bench_support::AllocationScope scope(state);
        for (auto _ : state) {
          step();
          platform::SceneRenderer::Render(renderer);
          benchmark::ClobberMemory();
        }
      }
      state.counters["quads"] = static_cast<double>(renderer.Commands().size());
      // Reported beside the time so that a reader can check how many panels were still listed when
      // the loop ended.
      state.counters["panels"] = static_cast<double>(PanelModel::allPanels().size());
    }
  }
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
