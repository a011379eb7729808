#include "platform/gfx/Camera.h"

#include <algorithm>

#include "platform/gfx/Screen.h"

namespace platform {
namespace {
std::vector<Handle<Camera>>& Registry() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}
}  // namespace

int Camera::pixelWidth() const {
  return pixelWidth_ > 0 ? pixelWidth_ : Screen::width();
}
int Camera::pixelHeight() const {
  return pixelHeight_ > 0 ? pixelHeight_ : Screen::height();
}

void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = width;
  pixelHeight_ = height;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

float Camera::pixelsPerUnit() const {
  return orthographicSize > 0 ? static_cast<float>(pixelHeight()) / (2.0f * orthographicSize)
                              : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 eye = transform()->position();
  float ppu = pixelsPerUnit();
  return {(world.x - eye.x) * ppu + pixelWidth() * 0.5f,
          (world.y - eye.y) * ppu + pixelHeight() * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector3 eye = transform()->position();
  float ppu = pixelsPerUnit();
  if (ppu <= 0) return eye;
  return {(screen.x - pixelWidth() * 0.5f) / ppu + eye.x,
          (screen.y - pixelHeight() * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

void Camera::OnEnable() {
  Registry().push_back(Handle<Camera>(this));
}

void Camera::OnDisable() {
  std::erase_if(Registry(), [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Handle<Camera>& h : Registry()) {
    Camera* c = h.Get();
    if (c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  std::vector<Camera*> cameras = allCameras();
  for (Camera* c : cameras) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace platform
