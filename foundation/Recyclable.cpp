/*
 * Switches a pooled object between parked and in use, telling its listeners about each return.
 */
#include "foundation/Recyclable.h"

#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"

void Recyclable::Recycle() {
  // Set before the event, so listeners already read Recycled.
  recycleState = RecycleState::Recycled;
  OnRecycle.Invoke(this);
  if (platform::GameObject* object = gameObject()) {
    object->transform()->SetPosition(ZVConst::POS_OFF_SCREEN);
    object->SetActive(false);
  }
}

void Recyclable::Spawn() {
  recycleState = RecycleState::Spawned;
  if (platform::GameObject* object = gameObject()) object->SetActive(true);
}
