#pragma once
// A touchable that one finger at a time can drag: a touch that begins on it starts the drag, the
// same finger's moves and end drive it, and other fingers are ignored meanwhile.
#include "ui/TouchableObject.h"

class DraggableObject : public TouchableObject {
 public:
  bool isDragging = false;
  int fingerIndex = -1;

  void TouchAction(int touchIndex, TouchType type, const platform::Vector3& position) override;
  virtual void DragAction(TouchType /*type*/, const platform::Vector3& /*position*/) {}
};
