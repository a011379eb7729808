/*
 * Converts between world units and pixels and keeps track of the enabled cameras. OnEnable and
 * OnDisable maintain a shared registry of handles in enabling order; the lookups walk it, skipping
 * dead handles and inactive cameras, and order by depth. Both conversions use the same scale and
 * the screen centre, so they undo each other while the scale is positive.
 */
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
  // The height is raised to at least 1, so an empty window does not divide by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

float Camera::pixelsPerUnit() const {
  // The visible height is twice orthographicSize: 1080 pixels at size 5 give 108 pixels per unit.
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
  // Without a positive scale there is nothing to divide by, so the camera's own position is the
  // answer.
  if (ppu <= 0) return eye;
  return {(screen.x - pixelWidth() * 0.5f) / ppu + eye.x,
          (screen.y - pixelHeight() * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

void Camera::OnEnable() {
  Registry().push_back(Handle<Camera>(this));
}

void Camera::OnDisable() {
  // Handles whose camera is gone are swept out along with this one.
  std::erase_if(Registry(), [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
  out.clear();
  for (const Handle<Camera>& h : Registry()) {
    Camera* c = h.Get();
    if (c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no scratch buffer.
  for (size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    size_t j = i;
    // The strict comparison keeps cameras of equal depth in enabling order: depths 1, 0, 1 become
    // 0, 1, 1 with the first 1 still ahead.
    for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  CollectCameras(out);
  return out;
}

// Read from per-frame code, so it walks the registry instead of building the sorted list: the
// lowest depth wins, the earlier-enabled camera on a tie, as in allCameras' order.
Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (const Handle<Camera>& h : Registry()) {
    Camera* c = h.Get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (first == nullptr || c->depth < first->depth) first = c;
    if (c->gameObject()->CompareTag("MainCamera") &&
        (tagged == nullptr || c->depth < tagged->depth))
      tagged = c;
  }
  // A tagged camera wins even over an untagged one of lower depth.
  return tagged ? tagged : first;
}

}  // namespace platform
