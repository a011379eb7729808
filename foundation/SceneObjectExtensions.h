#pragma once
// Fetch-or-add and add-a-copy for components of a scene object.
#include "foundation/ComponentExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ZVExtensions {

class SceneObjectExtensions {
 public:
  template <typename T>
  static T* GetOrAddComponent(platform::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }

  // A new T whose settings are copied from `initialComponent`; none when that is none.
  template <typename T>
  static T* AddComponent(platform::GameObject& object, const T* initialComponent) {
    if (!initialComponent) {
      platform::LogError("Engine", "initialComponent is null!");
      return nullptr;
    }
    T* added = object.AddComponent<T>();
    ComponentExtensions::CopyComponentFields(*added, *initialComponent);
    return added;
  }
};
// Some callers know these helpers by the object they extend.
using GameObjectExtensions = SceneObjectExtensions;

}  // namespace ZVExtensions
