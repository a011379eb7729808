#pragma once
// Fits any sprite by its scale; a rectangle that does not stretch between its anchors is made to
// (with a warning).
#include "ui/SpriteAdjustor.h"

class RectSpriteAdjustor : public SpriteAdjustor {
 public:
  RectSpriteAdjustor() : SpriteAdjustor(Kind::Rect) {}
};
