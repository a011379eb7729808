#pragma once
// An order the ordered things declare themselves, where they register: each has a key (its name)
// and names the keys it comes after or before. Sort turns that into one order that depends only
// on the keys and the constraints, never on the link order, so every build shares it.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DeclaredOrder {

// Where one item goes. `first` puts it before every item not so marked, `last` after every item
// not so marked; among those, their own constraints and keys decide.
struct Place {
  std::vector<std::string> after, before;
  bool first = false;
  bool last = false;

  template <typename... Keys>
  Place After(Keys&&... keys) && {
    (after.emplace_back(std::forward<Keys>(keys)), ...);
    return std::move(*this);
  }
  template <typename... Keys>
  Place Before(Keys&&... keys) && {
    (before.emplace_back(std::forward<Keys>(keys)), ...);
    return std::move(*this);
  }
};

// SceneOrder::After("Hud").Before("MenuBar") and the like.
template <typename... Keys>
Place After(Keys&&... keys) {
  return Place{}.After(std::forward<Keys>(keys)...);
}
template <typename... Keys>
Place Before(Keys&&... keys) {
  return Place{}.Before(std::forward<Keys>(keys)...);
}
inline Place First() {
  Place place;
  place.first = true;
  return place;
}
inline Place Last() {
  Place place;
  place.last = true;
  return place;
}

// For the registration macros, whose place argument may be left out.
inline Place PlaceOf() {
  return {};
}
inline Place PlaceOf(Place place) {
  return place;
}

struct Item {
  std::string_view key;
  const Place* place;  // not null
};

// The items' indices in order. The sort goes depth first: an item comes right after the last of
// the items it must follow, and items freed at the same moment (or free from the start) go by
// key, each followed by what it frees. A constraint naming a key no item has is ignored, and
// the items of a cycle (and those waiting on them) go last, by key; each such fault is added to
// `problems` as one readable line.
std::vector<std::size_t> Sort(const std::vector<Item>& items, std::vector<std::string>& problems);

}  // namespace DeclaredOrder
