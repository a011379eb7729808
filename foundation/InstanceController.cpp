#include "foundation/InstanceController.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

std::map<std::type_index, platform::Handle<platform::Component>>&
InstanceController::allInstances() {
  static std::map<std::type_index, platform::Handle<platform::Component>> registry;
  return registry;
}

namespace {
platform::Component* SearchActive(platform::GameObject* go, InstanceController::TypeMatch match) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
  for (int i = 0; i < go->componentCount(); ++i) {
    platform::Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyPending() && match(c)) return c;
  }
  for (platform::Transform* child : go->transform()->children()) {
    if (platform::Component* c = SearchActive(child->gameObject(), match)) return c;
  }
  return nullptr;
}
}  // namespace

platform::Component* InstanceController::GetInstance(std::type_index type, TypeMatch matches) {
  auto& registry = allInstances();
  auto it = registry.find(type);
  if (it != registry.end()) {
    if (platform::Component* live = it->second.Get()) return live;
  }
  for (platform::Scene* scene : platform::SceneManager::LoadedScenes()) {
    for (platform::GameObject* root : scene->roots()) {
      if (platform::Component* found = SearchActive(root, matches)) {
        registry[type] = found;
        return found;
      }
    }
  }
  return nullptr;
}

void InstanceController::RegisterInstance(platform::Component* instance) {
  if (!instance) return;
  allInstances()[std::type_index(typeid(*instance))] = instance;
}

std::vector<platform::Component*> InstanceController::GetAllInstances() {
  std::vector<platform::Component*> out;
  for (const auto& [type, handle] : allInstances()) {
    if (platform::Component* live = handle.Get()) out.push_back(live);
  }
  return out;
}
