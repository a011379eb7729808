#include "platform/gfx/Clipper.h"

#include "platform/core/GameObject.h"

namespace platform {

bool IsVisibleAt(const GameObject& object, const Vector3& world) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    for (int i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      auto* clipper = dynamic_cast<const Clipper*>(c);
      if (clipper != nullptr && c->isActiveAndEnabled() && !clipper->ClipContains(world)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace platform
