#pragma once
// The HUD camera's view with the aspect ratio limited to the range the layout was made for:
// narrower phones are treated as the narrowest supported one, so everything placed in these
// units fits; wider screens keep their real aspect for the view but clamp it for phone-to-tablet
// interpolation. Each operation takes the camera to measure; null gives zero sizes.
namespace platform {
class Camera;
}

struct HudCameraOps {
  // max(camera aspect, the server's narrowest phone aspect).
  static float GetCameraAspect(const platform::Camera* camera);
  // min(GetCameraAspect, ZVConst::MAX_ASPECT_RATIO).
  static float GetClampedAspect(const platform::Camera* camera);
  // The effective half-height of the view.
  static float GetCameraOrthographicSize(const platform::Camera* camera);
  static float GetCameraWidth(const platform::Camera* camera);
  static float GetCameraHeight(const platform::Camera* camera);
  static float GetCameraPixelWidth(const platform::Camera* camera);
  static float GetCameraPixelHeight(const platform::Camera* camera);
};
