/*
 * Measures a camera's view with its aspect ratio held at or above the server's narrowest phone
 * aspect. The other sizes build on GetCameraAspect, so a change to that floor moves them together.
 */
#include "ui/HudCamera.h"

#include <algorithm>

#include "foundation/ZVConst.h"
#include "foundation/ZVToolScreen.h"
#include "platform/gfx/Camera.h"

using platform::Camera;

float HudCameraOps::GetCameraAspect(const Camera* camera) {
  if (camera == nullptr) return ZVTool::CurrentCameraAspectLimits().minCameraAspectRatioIPhone;
  return std::max(camera->aspect(), ZVTool::CurrentCameraAspectLimits().minCameraAspectRatioIPhone);
}

float HudCameraOps::GetClampedAspect(const Camera* camera) {
  return std::min(GetCameraAspect(camera), ZVConst::MAX_ASPECT_RATIO);
}

float HudCameraOps::GetCameraOrthographicSize(const Camera* camera) {
  if (camera == nullptr) return 0;
  // With size 5, aspect 0.45 and a floor of 0.5 this gives 5 * 0.45 / 0.5 = 4.5; at or above the
  // floor the size is unchanged.
  return camera->orthographicSize * camera->aspect() / GetCameraAspect(camera);
}

float HudCameraOps::GetCameraWidth(const Camera* camera) {
  if (camera == nullptr) return 0;
  return 2 * camera->orthographicSize * GetCameraAspect(camera);
}

float HudCameraOps::GetCameraHeight(const Camera* camera) {
  return camera ? 2 * camera->orthographicSize : 0;
}

float HudCameraOps::GetCameraPixelWidth(const Camera* camera) {
  return camera ? static_cast<float>(camera->pixelWidth()) : 0;
}

float HudCameraOps::GetCameraPixelHeight(const Camera* camera) {
  // A view 900 pixels wide under a floor of 0.5 counts as 1800 high, however tall the screen is.
  return camera ? GetCameraPixelWidth(camera) / GetCameraAspect(camera) : 0;
}
