#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "testing/ManualClock.h"
#include "tutorials/TutorialBubble.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"

// The frame cost of a critical tutorial on screen (the dialogue typing, the finger's bob, a
// bubble's layout, the dark screen's input filter), and a tap counted by the beginner
// objective with the tutorials listening.
namespace {

// A critical tutorial that puts up the whole presentation when it runs.
class ShowingTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::PlayerTab; }
  bool Activate() override {
    if (!TutorialInfo::Activate()) return false;
    TutorialModel* model = TutorialModel::instance();
    model->ToggleDarkScreen(true);
    model->ShowDialogue("TUTORIAL_DIALOGUE_PLAYERTAB", TutorialDialogPortrait::PLAYER, false);
    model->CreateTutorialFinger({0, 0, -30}, {0, 0, 340}, true, true, false, nullptr);
    return true;
  }
};

struct Bench {
  Bench() {
    auto owned = std::make_unique<testing_support::ManualClock>();
    clock = owned.get();
    engine = std::make_unique<platform::Engine>(std::move(owned));
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    model = platform::GameObject::Create("TutorialModel")->AddComponent<TutorialModel>();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine->Step();
  }
  testing_support::ManualClock* clock = nullptr;
  std::unique_ptr<platform::Engine> engine;
  PlayerModel* player = nullptr;
  TutorialModel* model = nullptr;
};

void BM_CriticalTutorialFrame(benchmark::State& state) {
  Bench bench;
  std::vector<std::unique_ptr<TutorialInfo>> made;
  made.push_back(std::make_unique<ShowingTutorial>());
  bench.model->BuildRegistry(std::move(made));
  bench.model->GetTutorial(TutorialID::PlayerTab)->tutorialStatus = TutorialStatus::Incomplete;
  bench.model->QueueCriticalTutorial(TutorialID::PlayerTab);
  TutorialBubble* bubble = TutorialBubble::Create(nullptr);
  bubble->Init({1, 2, 0}, 0, -1);
  bubble->AddText("Swipe, swipe, swipe!", 0.3f, platform::TextAnchor::MiddleCenter);
  for (int i = 0; i < 30; ++i) bench.Frame();
  int frame = 0;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      // The typing starts over every second, so the routine keeps typing.
      if (++frame % 60 == 0) {
        bench.model->ShowDialogue("TUTORIAL_DIALOGUE_PLAYERTAB", TutorialDialogPortrait::PLAYER,
                                  false);
      }
      bench.Frame();
      // The dark screen filters the touch: what a tap at the centre would reach.
      benchmark::DoNotOptimize(platform::UiEventSystem::Raycast({400, 300}));
    }
  }
  state.SetLabel(bench.model->IsCriticalTutorialRunning() ? "critical running" : "idle");
}
BENCHMARK(BM_CriticalTutorialFrame);

// A tap counted toward a long tap objective, with the tutorials' listeners on its events: no
// allocation.
void BM_ObjectiveTap(benchmark::State& state) {
  Bench bench;
  auto* events =
      platform::GameObject::Create("TutorialEventModel")->AddComponent<TutorialEventModel>();
  events->ParseInfoDoc(InfoDocs::ParseInfoDoc(
      TutorialEventModel::kDocument,
      "TutorialEventIndex,GoldReward,DisplayString,ModifyString,ShowProgress,Objective\n"
      "1,0,TUTORIAL_EVENT_TAP,true,true,TapCount:2000000000\n"));
  events->CurrentEventIndex = 0;
  events->AllComplete = false;
  int heard = 0;
  platform::Connection updated = events->CurrentEventUpdatedDelegate.Connect([&heard] { ++heard; });
  bench.Frame();
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) events->OnTap();
  }
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_ObjectiveTap);

}  // namespace
