#pragma once
// A pool with a fixed upper count: hands out a ready object, creates one while the count
// allows, and otherwise takes back the object that has been in use longest. It never destroys
// its objects. Objects are held by weak handle, so one destroyed from outside is skipped.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Recyclable.h"
#include "foundation/RecyclableTemplate.h"
#include "foundation/UniqueQueue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

struct RecyclableHandleHash {
  template <typename T>
  std::size_t operator()(const platform::Handle<T>& h) const {
    return std::hash<std::uint64_t>()(h.id().value);
  }
};

template <typename T>
class RecycleQueue : public platform::Component {
  static_assert(std::is_base_of_v<Recyclable, T>, "pooled objects derive from Recyclable");

 public:
  using Queue = UniqueQueue<platform::Handle<T>, RecyclableHandleHash>;

  // Set before the pool's object becomes active (scene data).
  int objectCount = 10;
  platform::GameObject* objectContainer = nullptr;
  std::string spawnTemplate;
  bool instantiateAllObjectsOnAwake = false;

  platform::Event<T*> OnObjectRecycled;
  Queue readyObjects;
  Queue usedObjects;
  int objectsSpawned = 0;

  // An object in use, or none when nothing is ready, nothing can be created and nothing is in
  // use.
  T* GetRecycled() {
    const bool canCreate = objectsSpawned < objectCount;
    if (!HasReady() && !canCreate) {
      if (T* oldest = PopLive(usedObjects)) oldest->Recycle();
    }
    T* result = PopLive(readyObjects);
    if (!result && canCreate) result = InstantiateObject();
    if (result) {
      result->Spawn();
      usedObjects.Enqueue(result);
    }
    return result;
  }

  // Recycles every object in use, also those that already recycled themselves.
  void RecycleAll() {
    for (std::size_t n = usedObjects.Count(); n > 0 && !usedObjects.empty(); --n) {
      if (T* item = usedObjects.Dequeue().Get()) item->Recycle();
    }
  }

  T* InstantiateObject() {
    T* item = RecyclableTemplate::Clone<T>(spawnTemplate, objectContainer, objectsSpawned);
    if (!item) return nullptr;
    connections_.push_back(item->OnRecycle.Connect([this](Recyclable* r) { RecycledHandler(r); }));
    return item;
  }

  void RecycledHandler(Recyclable* recyclable) {
    // By the component's kind table: every coin and text that comes back passes here.
    T* item = recyclable ? platform::ComponentAs<T>(recyclable) : nullptr;
    if (!item) return;
    readyObjects.Enqueue(item);
    OnObjectRecycled.Invoke(item);
  }

 protected:
  // The creation step; subclasses extend it.
  void Awake() override {
    readyObjects = Queue(static_cast<std::size_t>(objectCount > 0 ? objectCount : 0));
    usedObjects = Queue(static_cast<std::size_t>(objectCount > 0 ? objectCount : 0));
    if (!instantiateAllObjectsOnAwake) return;
    for (int i = 0; i < objectCount; ++i) {
      if (T* item = InstantiateObject()) readyObjects.Enqueue(item);
    }
  }

 private:
  bool HasReady() {
    while (!readyObjects.empty() && !readyObjects.Peek().Get()) readyObjects.Dequeue();
    return !readyObjects.empty();
  }

  static T* PopLive(Queue& queue) {
    while (!queue.empty()) {
      if (T* item = queue.Dequeue().Get()) return item;
    }
    return nullptr;
  }

  std::vector<platform::Connection> connections_;
};
