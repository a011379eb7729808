/*
 * With scaleSplicedSprites off, switches preserveAspect off and logs a warning before the base
 * class's OnEnable runs.
 */
#include "ui/TiledSpriteAdjustor.h"

#include "platform/core/Log.h"

void TiledSpriteAdjustor::OnEnable() {
  if (!scaleSplicedSprites && preserveAspect) {
    platform::LogWarning("UI",
                         "This script current doesn't support both scaleSplicedSprites being "
                         "false and preserveAspect being true.");
    preserveAspect = false;
  }
  SpriteAdjustor::OnEnable();
}
