/*
 * Hides the registered objects when the play scene wakes, then switches them back on one by one
 * after StartLoad, reporting through a LoadItem shared with the loading scene. The loading scene
 * is checked for null at each use, so the load chain also runs without one. Removing the screen
 * hangs on the game-loaded event, not on the end of the routine.
 */
#include "startup/LoadingController.h"

#include <memory>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolCallbacks.h"
#include "platform/core/GameObject.h"
#include "startup/GameController.h"
#include "startup/LoadingScene.h"

// Hides the delay-loaded items the content registered and waits for the game-loaded stage: last,
// after the server save.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Last().After("ServerSave"), LoadingController);

void LoadingController::Awake() {
  if (LoadingScene* scene = LoadingScene::instance()) scene->BringScreenToFront();
  if (GameController* controller = GameController::instance()) {
    gameLoaded_ = controller->GameLoadedDelegate.Connect([this] { DelayDestroyLoadingScene(); });
  }
  for (auto& item : allDelayLoadedItems) {
    if (auto* go = item.gameObject.Get()) go->SetActive(false);
  }
}

void LoadingController::OnDestroy() {
  // The connected lambda holds a raw this, so the link must be cut before the controller is gone.
  gameLoaded_.Disconnect();
}

void LoadingController::StartLoad(std::function<void()> onLoadComplete) {
  // Without items the chain runs at once, inside the step that started the load.
  bool anyItem = false;
  for (auto& item : allDelayLoadedItems) anyItem = anyItem || item.gameObject.Get() != nullptr;
  if (!anyItem) {
    if (LoadingScene* scene = LoadingScene::instance()) scene->AddLoadItem(1)->UpdateProgress(1);
    if (onLoadComplete) onLoadComplete();
    return;
  }
  StartRoutine("StartLoadRoutine", StartLoadRoutine(std::move(onLoadComplete)));
}

platform::Routine LoadingController::StartLoadRoutine(std::function<void()> onLoadComplete) {
  // The extra 1 keeps the division valid when the weights are all 0 and holds the bar short of
  // full until the loop ends: weights 2 and 1 give a total of 4, so the item reports 0.5, 0.75,
  // then 1.
  float total = 1;
  for (auto& item : allDelayLoadedItems) {
    if (item.gameObject.Get()) total += item.weight;
  }
  float loaded = 0;
  std::shared_ptr<LoadItem> bar;
  if (LoadingScene* scene = LoadingScene::instance()) bar = scene->AddLoadItem(total);
  for (auto& item : allDelayLoadedItems) {
    platform::GameObject* go = item.gameObject.Get();
    if (!go) continue;
    go->SetActive(true);
    loaded += item.weight;
    if (bar) bar->UpdateProgress(loaded / total);
    co_await platform::NextFrame{};
  }
  if (bar) bar->UpdateProgress(1);
  if (onLoadComplete) onLoadComplete();
}

void LoadingController::DelayDestroyLoadingScene() {
  if (!LoadingScene::instance()) return;
  // The lambda captures nothing and looks the scene up again, since it may be gone when the delay
  // ends.
  ZVTool::ScheduleCallback(
      [] {
        if (LoadingScene* scene = LoadingScene::instance()) {
          platform::GameObject::Destroy(scene->gameObject());
        }
      },
      kDestroyLoadingSceneDelay);
}
