/*
 * Tints the dot's sprite by selection; an empty sprite handle is skipped.
 */
#include "ui/ScrollSnapIndexDisplayItem.h"

void ScrollSnapIndexDisplayItem::SetSelected(bool selected) {
  if (platform::Sprite* sprite = display.Get()) {
    sprite->color = selected ? selectedColour : unselectedColour;
  }
}
