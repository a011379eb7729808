#pragma once
// Scenes are built in code: a builder registered under a name creates the scene's objects.
// Loading replaces the active scene at the end of the current frame: every object not kept
// with DontDestroyOnLoad is destroyed (OnDisable, OnDestroy), then the builder runs with Awake
// and OnEnable held back until it returns, and the new objects start on the next frame.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background load: rises to 0.9 while loading, holds there until
// allowSceneActivation is true, then the scene switches at the end of that frame, progress
// becomes 1 and completed fires.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class World;
  float progress_ = 0;
  bool done_ = false;
  int framesLoaded_ = 0;
};

class SceneManager {
 public:
  // Process-wide registry; registering a name again replaces its builder.
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);

  // False (and an error log) for an unknown name or without an engine.
  static bool LoadScene(std::string_view name);
  // Null for an unknown name. Frames a background load takes before it may activate.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static void SetAsyncLoadFrames(int frames);

  static Scene* GetActiveScene();
  static Scene* DontDestroyOnLoadScene();
  // The active scene, then the kept-objects scene: what the app draws and searches.
  static std::vector<Scene*> LoadedScenes();
  // The same without allocating, for per-frame walks; valid until the next call.
  static std::span<Scene* const> LoadedScenesView();
  // Fires after a scene has been built (its objects awoken).
  static Event<Scene&>& sceneLoaded();

  // Internal: the registered builder, or null.
  static const SceneBuilder* FindBuilder(std::string_view name);
};

// While alive, Awake/OnEnable of components added to active objects wait; they run in order
// when the outermost scope ends. Used for scene and template builds so that a builder can set
// fields before Awake, as scene data would.
class DeferAwakeScope {
 public:
  DeferAwakeScope();
  ~DeferAwakeScope();
  DeferAwakeScope(const DeferAwakeScope&) = delete;
  DeferAwakeScope& operator=(const DeferAwakeScope&) = delete;
};

}  // namespace platform
