// The event side bar with ten buttons: the refresh a sliding bar repeats every 0.034 s (the
// buttons' places and the bar's marker) while nothing changed, collapsed and open, and one in
// which a button's marker flips each time; and the background's stretch a slide repeats every
// 0.034 s. The layouts made are counted: a refresh that changes nothing makes none, and
// allocates nothing; the stretch allocates nothing.
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "testing/ManualClock.h"

namespace {

constexpr int kButtons = 10;

// A feature's button with a deadline of its own, so the bar has a priority to find.
class TimedButton : public PrescheduledSideBarButtonScript {
 public:
  double timer = std::numeric_limits<double>::max();
  double GetTimerSecs() const override { return timer; }
};

struct TenButtonBar {
  TenButtonBar() {
    endgame = platform::GameObject::Create("EndgameModel")->AddComponent<EndgameModel>();
    platform::DeferAwakeScope defer;
    root = platform::GameObject::Create("SideBar");
    platform::GameObject* list = platform::GameObject::Create("List", root);
    for (int i = 0; i < kButtons; ++i) {
      platform::GameObject* go = platform::GameObject::Create("Button" + std::to_string(i), list);
      auto* b = go->AddComponent<TimedButton>();
      b->buttonCollider = go->AddComponent<platform::Button>();
      platform::GameObject* dot = platform::GameObject::Create("Dot", go);
      dot->SetActive(i % 3 == 0);
      b->notificationIcon = dot;
      b->timer = 3600.0 * (i + 1);
      buttons.push_back(b);
    }
    // The slider's frame, its places and the background stretched after it.
    root->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    platform::GameObject* arrow = platform::GameObject::Create("Arrow", root);
    arrow->transform()->SetLocalPosition({0, -0.8f, 0});
    auto* slide = arrow->AddComponent<UILocationInfo>();
    slide->BakePositionSpecial(0, -0.8f, 0, true);
    slide->BakePositionSpecial(0, -0.8f, 0, false);
    platform::GameObject* end = platform::GameObject::Create("End", root);
    end->transform()->SetLocalPosition({0, -0.8f, 0});
    platform::GameObject* background = platform::GameObject::Create("Background", root);
    background->transform()->SetLocalPosition({0, 0.6f, 0});
    auto* rect = background->AddComponent<platform::RectTransform>();
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {1.2f, 1.7f};
    bar = root->AddComponent<PrescheduledSideBarScript>();
    bar->buttonListTransform = list;
    bar->sliderButton = arrow->AddComponent<platform::Button>();
    bar->sliderUILocationInfo = slide;
    bar->endOfListObject = end;
    bar->dropListBackgroundRectTransform = rect;
    bar->notificationIcon = platform::GameObject::Create("Marker", root);
  }
  void Refresh() {
    bar->UpdateButtonPositions(bar->isIn);
    bar->UpdateNotification();
  }

  platform::Engine engine{std::make_unique<testing_support::ManualClock>()};
  EndgameModel* endgame = nullptr;
  platform::GameObject* root = nullptr;
  PrescheduledSideBarScript* bar = nullptr;
  std::vector<TimedButton*> buttons;
};

void Report(benchmark::State& state, const TenButtonBar& run, int layoutsBefore) {
  state.counters["layouts/iter"] =
      static_cast<double>(run.bar->LayoutCount() - layoutsBefore) / static_cast<double>(state.iterations());
}

void BM_SideBarRefreshUnchanged(benchmark::State& state) {
  TenButtonBar run;
  run.bar->SetSlider(state.range(0) != 0);
  run.Refresh();
  const int before = run.bar->LayoutCount();
  {
    bench_support::AllocationScope allocs(state);
    for (auto _ : state) run.Refresh();
  }
  Report(state, run, before);
}
// 0: collapsed (the priority button alone), 1: open (every button).
BENCHMARK(BM_SideBarRefreshUnchanged)->Arg(0)->Arg(1);

void BM_SideBarRefreshWithAMarkerFlipping(benchmark::State& state) {
  TenButtonBar run;
  run.bar->SetSlider(true);
  run.Refresh();
  const int before = run.bar->LayoutCount();
  bool shown = false;
  {
    bench_support::AllocationScope allocs(state);
    for (auto _ : state) {
      shown = !shown;
      run.buttons[4]->SetNotification(shown);
      run.Refresh();
    }
  }
  Report(state, run, before);
}
BENCHMARK(BM_SideBarRefreshWithAMarkerFlipping);

// The repeating call of a slide: the background's lower edge to the slider, moved each time.
void BM_SideBarBackgroundStretch(benchmark::State& state) {
  TenButtonBar run;
  run.bar->SetSlider(true);
  platform::Transform* slider = run.bar->sliderUILocationInfo.Get()->transform();
  float y = 0;
  {
    bench_support::AllocationScope allocs(state);
    for (auto _ : state) {
      y = y < -10.0f ? 0.0f : y - 0.1f;
      slider->SetLocalPosition({0, y, 0});
      run.bar->ScaleBackgroundList();
    }
  }
  benchmark::DoNotOptimize(run.bar->dropListBackgroundRectTransform.Get()->sizeDelta);
}
BENCHMARK(BM_SideBarBackgroundStretch);

}  // namespace
