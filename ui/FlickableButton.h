#pragma once
// A battlefield object that reports a quick swipe starting on it: a touch that begins on the
// object and ends, anywhere, within FlickTime seconds at least FlickDistance away. OnFlick
// carries end position minus start position.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/input/Collider2D.h"
#include "ui/TouchableObject.h"

class FlickableButton : public TouchableObject {
 public:
  float FlickDistance = 1.0f;
  float FlickTime = 1.0f;
  platform::Event<platform::Vector3> OnFlick;
  bool isDragging = false;
  int fingerIndex = -1;
  platform::Vector3 startPos;

  platform::Collider2D* TouchableCollider() const { return collider_.Get(); }
  void TouchableCollider(platform::Collider2D* collider) { collider_ = collider; }
  void ResetDrag();
  void TouchAction(int fingerId, TouchType type, const platform::Vector3& world) override;

 protected:
  void Awake() override;

 private:
  platform::Routine TimeOut(float seconds);

  platform::Handle<platform::Collider2D> collider_;
  platform::RoutineHandle timeOut_;
};
