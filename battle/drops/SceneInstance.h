#pragma once
// The scene's single instance of a component class that cannot derive from Singleton (pools):
// set when the instance is created, else looked up once in the live-instance registry.
#include "foundation/InstanceController.h"
#include "platform/core/Handle.h"

template <typename T>
class SceneInstance {
 public:
  static T* instance() {
    if (T* cached = instance_.Get(); cached && !cached->IsBeingDestroyed()) return cached;
    instance_ = dynamic_cast<T*>(InstanceController::GetInstance<T>());
    return instance_.Get();
  }

 protected:
  static void SetInstance(T* self) {
    instance_ = self;
    InstanceController::RegisterInstance(self);
  }

 private:
  static inline platform::Handle<T> instance_;
};
