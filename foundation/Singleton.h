#pragma once
// Base of the game's one-of-a-kind components. instance() returns the live T: after the first
// lookup it costs one liveness check of the cached handle; a miss asks InstanceController,
// which searches the loaded scenes. An instance whose OnDestroy has begun (a scene being
// unloaded) counts as gone. Nothing here creates a component.
#include "foundation/InstanceController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

template <typename T>
class Singleton : public platform::Component {
 public:
  static T* instance() {
    if (T* cached = _instance.Get(); cached && !cached->IsBeingDestroyed()) return cached;
    _instance = dynamic_cast<T*>(InstanceController::GetInstance<T>());
    return _instance.Get();
  }

 private:
  static inline platform::Handle<T> _instance;
};
