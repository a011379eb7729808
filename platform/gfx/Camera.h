#pragma once
// Orthographic camera looking down +z. orthographicSize is half the visible height in world
// units; the camera sees the objects whose layer bit is in cullingMask and draws after cameras
// of lower depth. Screen points are in pixels from the lower-left corner, z the distance ahead.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  float depth = 0;
  int cullingMask = ~0;
  bool clearBackground = true;
  Color backgroundColor{0.1f, 0.1f, 0.14f, 1.0f};

  // The window, unless set (tests, off-screen views).
  int pixelWidth() const;
  int pixelHeight() const;
  void SetPixelSize(int width, int height);
  float aspect() const;
  float pixelsPerUnit() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)); }

  // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* main();
  // Enabled cameras on active objects, by ascending depth.
  static std::vector<Camera*> allCameras();
  // The same into a vector the caller keeps, so a frame's drawing allocates nothing.
  static void CollectCameras(std::vector<Camera*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
};

}  // namespace platform
