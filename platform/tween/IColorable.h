#pragma once
// Anything whose colour a tween can drive (sprites, labels): implemented by gfx and ui
// components, found on the tween's object with GetComponent<IColorable>().
#include "platform/gfx/Color.h"

namespace platform {

class IColorable {
 public:
  virtual ~IColorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace platform
