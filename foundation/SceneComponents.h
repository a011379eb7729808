#pragma once
// What each scene is made of, found without a hand-kept list: every subsystem registers what it
// adds to a scene, with an order key (foundation/SceneOrder.h), in its own .cpp. A scene's
// builder adds them by key, then by name, so every build makes the same objects in the same
// order (and Awake follows that order) whatever the link order. Registration may happen during
// static initialisation; a second registration of a name in one scene is refused with a logged
// error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class Scene;
}

class SceneComponents {
 public:
  // Adds the component's objects to the scene being built.
  using Factory = std::function<void(platform::Scene&)>;
  struct Entry {
    std::string scene;
    int order;
    std::string name;
    Factory factory;
  };

  static bool Register(std::string scene, int order, std::string name, Factory factory);
  static void Unregister(std::string_view scene, std::string_view name);
  // The scene's components by order key, then by name; a copy.
  static std::vector<Entry> Of(std::string_view scene);
  // Runs the scene's factories in that order.
  static void Build(std::string_view scene, platform::Scene& target);

  // A root object named `name` holding one T.
  template <typename T>
  static Factory ObjectWith(std::string name) {
    return [name = std::move(name)](platform::Scene&) {
      platform::GameObject::Create(name)->AddComponent<T>();
    };
  }

  struct Registrar {
    Registrar(const char* scene, int order, const char* name, Factory factory) {
      Register(scene, order, name, std::move(factory));
    }
  };
};

// In one .cpp of the class, at namespace scope; the scene is a bare name:
//   SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kSaveModel, SaveModel);
// adds a root object "SaveModel" with a SaveModel component to every build of "PlayScene".
#define SKYREND_SCENE_COMPONENT(Scene, Order, Class)                               \
  static const SceneComponents::Registrar skyrendSceneComponent_##Scene##_##Class( \
      #Scene, Order, #Class, SceneComponents::ObjectWith<Class>(#Class))

// The same with a factory of one's own, for anything other than one object with one component:
//   SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::Play::kScreenBlocker, ScreenBlocker,
//                         [](platform::Scene&) { ... });
#define SKYREND_SCENE_FACTORY(Scene, Order, Name, ...)                            \
  static const SceneComponents::Registrar skyrendSceneComponent_##Scene##_##Name( \
      #Scene, Order, #Name, __VA_ARGS__)
