#pragma once
// Base of every pooled object: knows whether it is in use and announces its own return, which
// the pool that made it listens to.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

enum class RecycleState { Recycled = 0, Spawned = 1 };

class Recyclable : public platform::Component {
 public:
  platform::Event<Recyclable*> OnRecycle;
  RecycleState recycleState = RecycleState::Recycled;

  // Parks the object off screen, inactive; runs in full also when already recycled.
  virtual void Recycle();
  // Activates the object; the caller then places and starts it.
  virtual void Spawn();
};
