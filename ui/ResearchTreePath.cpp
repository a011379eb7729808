/*
 * Lays one path of the tree between two nodes and switches its fills on and off. Connect does the
 * geometry on this object's own transform and gives the three strips one shared height, while the
 * fill setters toggle the game objects of the sprites. An unset sprite is skipped, and its fill
 * reads as not shown.
 */
#include "ui/ResearchTreePath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ResearchTreePath::SetPathConnections(int from, int to) {
  FromNodeID = from;
  ToNodeID = to;
}

void ResearchTreePath::SetShowFillPath(bool shown) {
  if (platform::Sprite* s = pathFill.Get()) s->gameObject()->SetActive(shown);
}

void ResearchTreePath::SetShowPendingFillPath(bool shown) {
  if (platform::Sprite* s = pathPendingFill.Get()) s->gameObject()->SetActive(shown);
}

bool ResearchTreePath::ShowsFillPath() const {
  const platform::Sprite* s = pathFill.Get();
  return s && s->gameObject()->activeSelf();
}

bool ResearchTreePath::ShowsPendingFillPath() const {
  const platform::Sprite* s = pathPendingFill.Get();
  return s && s->gameObject()->activeSelf();
}

// From (0, 0) to (3, 4) in the holder's units with endShort 0.5, the length is 5, the centre (1.5,
// 2), the turn about -36.9 degrees and the height 4.
void ResearchTreePath::Connect(platform::Vector3 from, platform::Vector3 to, float endShort) {
  platform::Transform* t = transform();
  // Measured where the path's size is: in its holder's units, which the panel scales.
  if (const platform::Transform* holder = t->parent()) {
    from = holder->InverseTransformPoint(from);
    to = holder->InverseTransformPoint(to);
  }
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  t->SetLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, t->localPosition().z});
  // Up along the path; a zero length gives no direction.
  if (length > 1e-5f) t->SetLocalEulerAngles({0, 0, std::atan2(-dx, dy) * 180.0f / 3.14159265f});
  // Nodes closer than twice endShort get a height of zero, not a negative one.
  const float height = std::max(0.0f, length - 2 * endShort);
  for (const platform::Handle<platform::Sprite>* part : {&pathBG, &pathFill, &pathPendingFill}) {
    if (platform::Sprite* s = part->Get()) s->size = {s->size.x, height};
  }
}
