#include "platform/core/MethodRegistry.h"

#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct Entry {
  std::string typeName;
  MethodRegistry::Matcher is;
  MethodRegistry::Caller caller;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Methods() {
  static std::map<std::string, std::vector<Entry>, std::less<>> methods;
  return methods;
}

}  // namespace

void MethodRegistry::Add(std::string_view typeName, std::string_view method, Matcher is,
                         Caller caller) {
  std::vector<Entry>& entries = Methods()[std::string(method)];
  for (Entry& e : entries) {
    if (e.typeName == typeName) {  // registering again replaces
      e.is = is;
      e.caller = std::move(caller);
      return;
    }
  }
  entries.push_back({std::string(typeName), is, std::move(caller)});
}

bool MethodRegistry::Invoke(Component& component, std::string_view method,
                            const MethodArgument& argument, std::string_view typeName) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return false;
  for (const Entry& e : it->second) {
    if (!typeName.empty() && e.typeName != typeName) continue;
    if (e.caller(component, argument)) return true;
  }
  return false;
}

int MethodRegistry::Send(GameObject& object, std::string_view method,
                         const MethodArgument& argument, std::string_view typeName) {
  int answered = 0;
  // A call may add components; only those there before it are asked.
  int count = object.componentCount();
  for (int i = 0; i < count && i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (c->IsDestroyPending()) continue;
    answered += Invoke(*c, method, argument, typeName) ? 1 : 0;
  }
  return answered;
}

bool MethodRegistry::Answers(Component& component, std::string_view method) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return false;
  for (const Entry& e : it->second) {
    if (e.is(component)) return true;
  }
  return false;
}

bool MethodTarget::Invoke() const {
  GameObject* go = object.Get();
  if (go == nullptr) {
    LogWarning("core", "call target for " + method + " is gone");
    return false;
  }
  if (MethodRegistry::Send(*go, method, argument, component) > 0) return true;
  LogWarning("core", "nothing on " + go->name() + " answers to " +
                         (component.empty() ? "" : component + ".") + method);
  return false;
}

}  // namespace platform
