#include "foundation/InstanceController.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

InstanceController::Registry& InstanceController::allInstances() {
  static Registry registry;
  return registry;
}

void InstanceController::Store(std::type_index type, platform::Component* instance) {
  Registry& registry = allInstances();
  auto [it, added] = registry.index.try_emplace(type, registry.entries.size());
  if (added) {
    registry.entries.emplace_back(instance);
  } else {
    registry.entries[it->second] = instance;
  }
}

namespace {
platform::Component* SearchActive(platform::GameObject* go, InstanceController::TypeMatch match) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
  for (int i = 0; i < go->componentCount(); ++i) {
    platform::Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyPending() && !c->IsBeingDestroyed() && match(c)) return c;
  }
  for (platform::Transform* child : go->transform()->children()) {
    if (platform::Component* c = SearchActive(child->gameObject(), match)) return c;
  }
  return nullptr;
}
}  // namespace

platform::Component* InstanceController::GetInstance(std::type_index type, TypeMatch matches) {
  Registry& registry = allInstances();
  auto it = registry.index.find(type);
  if (it != registry.index.end()) {
    platform::Component* live = registry.entries[it->second].Get();
    if (live && !live->IsBeingDestroyed()) return live;
  }
  for (platform::Scene* scene : platform::SceneManager::LoadedScenesView()) {
    for (platform::GameObject* root : scene->roots()) {
      if (platform::Component* found = SearchActive(root, matches)) {
        Store(type, found);
        return found;
      }
    }
  }
  return nullptr;
}

void InstanceController::RegisterInstance(platform::Component* instance) {
  if (!instance) return;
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
