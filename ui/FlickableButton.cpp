/*
 * Turns a touch into a flick if it ends far enough from its start before a timer runs out. Began
 * stores the finger and position and starts the timer; Ended measures the distance and resets. The
 * timer resets too, so a slow swipe finds no drag to finish.
 */
#include "ui/FlickableButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void FlickableButton::Awake() {
  if (!collider_) collider_ = GetComponent<platform::Collider2D>();
  if (!collider_) {
    platform::LogError("UI", "FlickableButton <" + gameObject()->name() + "> requires a collider");
  }
}

void FlickableButton::ResetDrag() {
  fingerIndex = -1;
  isDragging = false;
}

void FlickableButton::TouchAction(int fingerId, TouchType type, const platform::Vector3& world) {
  TouchableObject::TouchAction(fingerId, type, world);
  switch (type) {
    case TouchType::Began:
      startPos = world;
      fingerIndex = fingerId;
      isDragging = true;
      // A timer left from an earlier touch would otherwise end this new drag early.
      if (timeOut_) StopRoutine(timeOut_);
      timeOut_ = StartRoutine(TimeOut(FlickTime));
      break;
    case TouchType::Ended: {
      bool tracked = isDragging && fingerId == fingerIndex;
      if (tracked && platform::Vector3::Distance(startPos, world) >= FlickDistance) {
        OnFlick.Invoke(world - startPos);
      }
      // The end of any finger's touch clears the drag, even when another finger began it.
      ResetDrag();
      break;
    }
    case TouchType::Moved: break;
  }
}

platform::Routine FlickableButton::TimeOut(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  ResetDrag();
}
