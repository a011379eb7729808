/*
 * Hands every touch to TouchableObject first, then decides whether it starts, continues or ends a
 * drag.
 */
#include "battle/input/DraggableObject.h"

void DraggableObject::TouchAction(int touchIndex, TouchType type,
                                  const platform::Vector3& position) {
  TouchableObject::TouchAction(touchIndex, type, position);
  if (isDragging) {
    if (touchIndex != fingerIndex) return;
    if (type == TouchType::Ended) {
      // Cleared before DragAction, so an override handling Ended finds the drag already over.
      isDragging = false;
      fingerIndex = -1;
    }
    DragAction(type, position);
    return;
  }
  if (type != TouchType::Began) return;
  fingerIndex = touchIndex;
  isDragging = true;
  DragAction(TouchType::Began, position);
}
