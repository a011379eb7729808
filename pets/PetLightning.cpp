/*
 * Lays a picture between two linked objects by their midpoint, angle and distance, once on linking
 * and again at each late update.
 */
#include "pets/PetLightning.h"

#include <cmath>

#include "platform/core/GameObject.h"

void PetLightning::Link(platform::GameObject* start, platform::GameObject* end) {
  start_ = platform::Handle<platform::GameObject>(start);
  end_ = platform::Handle<platform::GameObject>(end);
  LateUpdate();
}

void PetLightning::LateUpdate() {
  platform::GameObject* a = start_.Get();
  platform::GameObject* b = end_.Get();
  // With either end gone the bolt keeps its last placement.
  if (a == nullptr || b == nullptr) return;
  const platform::Vector3 p = a->transform()->position();
  const platform::Vector3 q = b->transform()->position();
  const float dx = q.x - p.x, dy = q.y - p.y;
  platform::Transform* t = transform();
  t->SetPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, p.z});
  // Degrees from radians: dx 0 and dy 2 give 90.
  t->SetEulerAngles({0, 0, std::atan2(dy, dx) * 57.29578f});
  // Offsets of 3 and 4 stretch it to 5.
  t->SetLocalScale({std::sqrt(dx * dx + dy * dy), 1, 1});
}
