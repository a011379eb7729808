#pragma once
// The play scene's staged loader: activates the heavy objects one per frame while the loading
// bar fills, then runs the load chain; removes the loading screen once the game has loaded.
#include <functional>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
}

struct DelayLoadedItem {
  platform::Handle<platform::GameObject> gameObject;
  float weight = 0;
};

class LoadingController : public Singleton<LoadingController> {
 public:
  static constexpr float kDestroyLoadingSceneDelay = 0.1f;

  std::vector<DelayLoadedItem> allDelayLoadedItems;

  void StartLoad(std::function<void()> onLoadComplete);
  void DelayDestroyLoadingScene();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine StartLoadRoutine(std::function<void()> onLoadComplete);
  platform::Connection gameLoaded_;
};
