#pragma once
// What each scene is made of, found without a hand-kept list: every subsystem registers what it
// adds to a scene, with its name and its place among the scene's other components
// (foundation/SceneOrder.h), in its own .cpp. A scene's builder sorts them by those places
// (DeclaredOrder::Sort), so every build makes the same objects in the same order (and Awake
// follows that order) whatever the link order. Registration may happen during static
// initialisation; a second registration of a name in one scene is refused with a logged error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SceneOrder.h"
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
    SceneOrder::Place place;
    std::string name;
    Factory factory;
  };

  static bool Register(std::string scene, SceneOrder::Place place, std::string name,
                       Factory factory);
  static void Unregister(std::string_view scene, std::string_view name);
  // The scene's components in their sorted order; a copy. A constraint on a name the scene does
  // not have, or a cycle, is logged (see OrderProblems) and the order still has every component.
  static std::vector<Entry> Of(std::string_view scene);
  // What is wrong with the scene's declared order, one line each; empty when nothing is.
  static std::vector<std::string> OrderProblems(std::string_view scene);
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
    Registrar(const char* scene, SceneOrder::Place place, const char* name, Factory factory) {
      Register(scene, std::move(place), name, std::move(factory));
    }
  };
};

// In one .cpp of the class, at namespace scope; the scene is a bare name:
//   SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GameController"), AccountModel);
// adds a root object "AccountModel" with an AccountModel component to every build of
// "PlayScene", after the component named "GameController".
#define SKYREND_SCENE_COMPONENT(Scene, Order, Class)                               \
  static const SceneComponents::Registrar skyrendSceneComponent_##Scene##_##Class( \
      #Scene, Order, #Class, SceneComponents::ObjectWith<Class>(#Class))

// The same with a factory of one's own, for anything other than one object with one component:
//   SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud"), MenuBar,
//                         [](platform::Scene&) { ... });
#define SKYREND_SCENE_FACTORY(Scene, Order, Name, ...)                            \
  static const SceneComponents::Registrar skyrendSceneComponent_##Scene##_##Name( \
      #Scene, Order, #Name, __VA_ARGS__)
