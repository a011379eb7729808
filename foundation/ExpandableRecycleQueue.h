#pragma once
// A pool without a limit: reuses a returned object when one waits, otherwise creates a new
// one. With disableRecycling it destroys returned objects instead of keeping them.
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Recyclable.h"
#include "foundation/RecyclableTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

template <typename T>
class ExpandableRecycleQueue : public platform::Component {
  static_assert(std::is_base_of_v<Recyclable, T>, "pooled objects derive from Recyclable");

 public:
  // Set before the pool's object becomes active (scene data). Without a container returned
  // objects stay where they are.
  platform::GameObject* objectContainer = nullptr;
  std::string spawnTemplate;
  bool disableRecycling = false;

  std::deque<platform::Handle<T>> recycleQueue;
  int instancesCount = 0;

  // An object in use; none only when the template cannot be built.
  virtual T* GetInstance() {
    T* item = nullptr;
    while (!disableRecycling && !item && !recycleQueue.empty()) {
      item = recycleQueue.front().Get();
      recycleQueue.pop_front();
    }
    if (!item) item = SpawnNewInstance();
    if (item) item->Spawn();
    return item;
  }

  T* SpawnNewInstance() {
    T* item = RecyclableTemplate::Clone<T>(spawnTemplate, objectContainer, instancesCount);
    if (!item) return nullptr;
    // Destroyed objects leave dead connections behind; drop them now and then.
    if (connections_.size() >= 64 && connections_.size() % 64 == 0) {
      std::erase_if(connections_, [](const platform::Connection& c) { return !c.IsConnected(); });
    }
    connections_.push_back(item->OnRecycle.Connect([this](Recyclable* r) { RecycledHandler(r); }));
    return item;
  }

  void RecycledHandler(Recyclable* recyclable) {
    if (!recyclable || !recyclable->gameObject() || recyclable->IsDestroyPending()) return;
    if (disableRecycling) {
      platform::GameObject::Destroy(recyclable->gameObject());
      return;
    }
    T* item = platform::ComponentAs<T>(recyclable);  // by the kind table, as it runs per item
    if (!item) return;
    recycleQueue.push_back(item);
    if (objectContainer) item->transform()->SetParent(objectContainer->transform(), true);
  }

 protected:
  void Awake() override {
    recycleQueue.clear();
    instancesCount = 0;
    if (!objectContainer) platform::LogError("Pool", "An expandable pool needs a container");
  }

 private:
  std::vector<platform::Connection> connections_;
};
