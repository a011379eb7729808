#pragma once
// Process-wide registry of live component instances keyed by exact runtime type. Entries never
// own their objects; a destroyed object counts as absent and is replaced on the next lookup.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class InstanceController : public platform::Component {
 public:
  // The registered live object of exactly this type, else the first active object of the type
  // (or a derived one) in the loaded scenes, which is then registered. Null when none.
  template <typename T>
  static platform::Component* GetInstance() {
    return GetInstance(typeid(T),
                       [](platform::Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  }
  // Stores the object under its own runtime type, replacing an earlier entry.
  static void RegisterInstance(platform::Component* instance);
  // A new list of the registered objects that still live, in the order their types were first
  // registered (replacing an entry keeps its place), as server initialisation walks them.
  static std::vector<platform::Component*> GetAllInstances();

  using TypeMatch = bool (*)(platform::Component*);
  static platform::Component* GetInstance(std::type_index type, TypeMatch matches);

 private:
  struct Registry {
    std::unordered_map<std::type_index, size_t> index;  // type to its slot in entries
    std::vector<platform::Handle<platform::Component>> entries;
  };
  static Registry& allInstances();
  static void Store(std::type_index type, platform::Component* instance);
};
