/*
 * Turns off an unsupported aspect setting with a warning, then runs the base enable, whose same
 * check then stays quiet.
 */
#include "ui/SlicedSpriteAdjustor.h"

#include "platform/core/Log.h"

void SlicedSpriteAdjustor::OnEnable() {
  if (!scaleSplicedSprites && preserveAspect) {
    platform::LogWarning("UI",
                         "This script current doesn't support both scaleSplicedSprites being "
                         "false and preserveAspect being true.");
    preserveAspect = false;
  }
  SpriteAdjustor::OnEnable();
}
