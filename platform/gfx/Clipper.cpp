#include "platform/gfx/Clipper.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// A list, not a search of every component: few objects clip, and a drawn frame asks of each.
std::vector<ListedClipper>& Listed() {
  static std::vector<ListedClipper> listed;
  return listed;
}
size_t g_listedCount = 0;
// Beyond the places the widgets' bits hold (kClipperPlacesInBits), a place switched off is given
// away rather than the list grown, and past them a place is not kept at all, so that the list
// comes back within the bits once enough clippers are off.

// Takes the place out of the list: the places after it move down.
void ErasePlace(std::vector<ListedClipper>& places, size_t index) {
  places.erase(places.begin() + static_cast<std::ptrdiff_t>(index));
  ++detail::listedClippersStamp;
}

}  // namespace

Clipper::~Clipper() {
  std::vector<ListedClipper>& places = Listed();
  for (size_t i = 0; i < places.size(); ++i) {
    if (places[i].clipper != this) continue;
    if (places[i].listed) --g_listedCount;
    if (places.size() > kClipperPlacesInBits) {
      ErasePlace(places, i);
    } else {
      places[i] = {nullptr, nullptr, false};
    }
    break;
  }
  // Free places at the end name no index a widget keeps.
  while (!places.empty() && places.back().clipper == nullptr) places.pop_back();
}

void ListClipper(const GameObject* object, const Clipper* clipper) {
  std::vector<ListedClipper>& places = Listed();
  for (ListedClipper& l : places) {
    if (l.clipper != clipper) continue;
    if (!l.listed) ++g_listedCount;
    l.listed = true;
    if (l.object != object) {
      l.object = object;
      ++detail::listedClippersStamp;
    }
    return;
  }
  ++g_listedCount;
  ++detail::listedClippersStamp;
  const auto take = [&](auto fits) {
    auto it = std::find_if(places.begin(), places.end(), fits);
    if (it == places.end()) return false;
    *it = {object, clipper, true};
    return true;
  };
  if (take([](const ListedClipper& l) { return l.clipper == nullptr; })) return;
  const auto unlisted = [](const ListedClipper& l) { return !l.listed; };
  if (places.size() >= kClipperPlacesInBits && take(unlisted)) return;
  places.push_back({object, clipper, true});
}

void UnlistClipper(const Clipper* clipper) {
  std::vector<ListedClipper>& places = Listed();
  for (size_t i = 0; i < places.size(); ++i) {
    if (places[i].clipper != clipper || !places[i].listed) continue;
    places[i].listed = false;
    --g_listedCount;
    if (places.size() > kClipperPlacesInBits) ErasePlace(places, i);
    return;
  }
}

const std::vector<ListedClipper>& ListedClippers() {
  return Listed();
}

bool IsVisibleAt(const GameObject& object, const Vector3& world) {
  if (g_listedCount == 0) return true;
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    for (const ListedClipper& l : Listed()) {
      if (l.listed && l.object == go && !l.clipper->ClipContains(world)) return false;
    }
  }
  return true;
}

void ClippersHiding(const Vector3& world, std::vector<const Transform*>& out) {
  out.clear();
  for (const ListedClipper& l : Listed()) {
    if (l.listed && !l.clipper->ClipContains(world)) out.push_back(l.object->transform());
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
