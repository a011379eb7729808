/*
 * Finds components by type, first in a registry of handles and then by walking the active objects
 * of the loaded scenes. A find from the walk is stored under the type asked for, so the next
 * lookup skips the walk while that object lives. The walk remembers, per searched type, which
 * component classes match.
 */
#include "foundation/InstanceController.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

InstanceController::Registry& InstanceController::allInstances() {
  static Registry registry;
  return registry;
}

void InstanceController::Store(std::type_index type, platform::Component* instance) {
  Registry& registry = allInstances();
  // The new slot number is the size before the append: with two entries, a new type gets slot 2. A
  // known type keeps its old slot and is overwritten there, which preserves first-registration
  // order.
  auto [it, added] = registry.index.try_emplace(type, registry.entries.size());
  if (added) {
    registry.entries.emplace_back(instance);
  } else {
    registry.entries[it->second] = instance;
  }
}

namespace {
// The match's answer per component type id, for one searched type: 0 not yet asked, 1 a match,
// 2 none. Whether a class is a T never changes, so a singleton that misses every frame walks
// the scenes without casting each component it passes.
enum : std::int8_t { kUnasked = 0, kMatch = 1, kNoMatch = 2 };
using MatchRow = std::vector<std::int8_t>;

// Rows are keyed by the searched type alone, so callers must pass the same match function each
// time they ask for a type.
MatchRow& MatchRowOf(std::type_index type) {
  static std::unordered_map<std::type_index, MatchRow> rows;
  return rows[type];
}

bool Matches(platform::Component* c, InstanceController::TypeMatch match, MatchRow& row) {
  const int id = c->typeId();
  // Without a positive id there is no place in the row, so the component is cast every time.
  if (id <= 0) return match(c);
  const auto slot = static_cast<std::size_t>(id);
  // A row of 3 that meets id 5 grows to 6, the new places still unasked.
  if (row.size() <= slot) row.resize(slot + 1, kUnasked);
  if (row[slot] == kUnasked) row[slot] = match(c) ? kMatch : kNoMatch;
  return row[slot] == kMatch;
}

platform::Component* SearchActive(platform::GameObject* go, InstanceController::TypeMatch match,
                                  MatchRow& row) {
  // An inactive or dying object hides its whole branch, children included.
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
  for (int i = 0; i < go->componentCount(); ++i) {
    platform::Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyPending() && !c->IsBeingDestroyed() && Matches(c, match, row)) return c;
  }
  for (platform::Transform* child : go->transform()->children()) {
    if (platform::Component* c = SearchActive(child->gameObject(), match, row)) return c;
  }
  return nullptr;
}
}  // namespace

platform::Component* InstanceController::GetInstance(std::type_index type, TypeMatch matches) {
  Registry& registry = allInstances();
  auto it = registry.index.find(type);
  if (it != registry.index.end()) {
    platform::Component* live = registry.entries[it->second].Get();
    // Returned even when its object is inactive; only the scene walk below requires an active one.
    if (live && !live->IsBeingDestroyed()) return live;
  }
  MatchRow& row = MatchRowOf(type);
  for (platform::Scene* scene : platform::SceneManager::LoadedScenesView()) {
    for (platform::GameObject* root : scene->roots()) {
      if (platform::Component* found = SearchActive(root, matches, row)) {
        // The key is the searched type, which may be a base of the object's own class.
        Store(type, found);
        return found;
      }
    }
  }
  return nullptr;
}

void InstanceController::RegisterInstance(platform::Component* instance) {
  if (!instance) return;
  // typeid on the dereferenced pointer gives the runtime class, even when the caller holds a base
  // pointer.
  Store(std::type_index(typeid(*instance)), instance);
}

std::vector<platform::Component*> InstanceController::GetAllInstances() {
  std::vector<platform::Component*> out;
  for (const auto& handle : allInstances().entries) {
    platform::Component* live = handle.Get();
    if (live && !live->IsBeingDestroyed()) out.push_back(live);
  }
  return out;
}
