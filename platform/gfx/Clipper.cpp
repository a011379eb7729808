#include "platform/gfx/Clipper.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// A list, not a search of every component: few objects clip, and a drawn frame asks of each.
std::vector<ListedClipper>& Listed() {
  static std::vector<ListedClipper> listed;
  return listed;
}

}  // namespace

void ListClipper(const GameObject* object, const Clipper* clipper) {
  UnlistClipper(clipper);
  Listed().push_back({object, clipper});
  ++detail::listedClippersStamp;
}

void UnlistClipper(const Clipper* clipper) {
  if (std::erase_if(Listed(), [clipper](const ListedClipper& l) { return l.clipper == clipper; })) {
    ++detail::listedClippersStamp;
  }
}

const std::vector<ListedClipper>& ListedClippers() {
  return Listed();
}

bool IsVisibleAt(const GameObject& object, const Vector3& world) {
  if (Listed().empty()) return true;
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    for (const ListedClipper& l : Listed()) {
      if (l.object == go && !l.clipper->ClipContains(world)) return false;
    }
  }
  return true;
}

void ClippersHiding(const Vector3& world, std::vector<const Transform*>& out) {
  out.clear();
  for (const ListedClipper& l : Listed()) {
    if (!l.clipper->ClipContains(world)) out.push_back(l.object->transform());
  }
}

bool IsHiddenBy(const GameObject& object, const std::vector<const Transform*>& hiding) {
  if (hiding.empty()) return false;
  for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
    if (std::find(hiding.begin(), hiding.end(), t) != hiding.end()) return true;
  }
  return false;
}

}  // namespace platform
