/*
 * Keeps one process-wide table from method name to the entries registered under it, one per type
 * name. A call looks up the name, then offers the component to the entries in registration order
 * until one accepts. The stored callers check type and argument themselves, so the lookup needs no
 * knowledge of component types. MethodTarget adds a warning when a call reaches nothing.
 */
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
  // Described methods only.
  std::optional<std::vector<MethodParameter>> parameters;
  std::function<bool(Component&, std::span<const MethodArgument>)> listCaller;
};

// A function-local static is built on first use, so registrations made during static
// initialisation find the map ready whatever their order. std::less<> lets find take a string_view
// without building a string.
std::map<std::string, std::vector<Entry>, std::less<>>& Methods() {
  static std::map<std::string, std::vector<Entry>, std::less<>> methods;
  return methods;
}

}  // namespace

void MethodRegistry::Add(std::string_view typeName, std::string_view method, Matcher is,
                         Caller caller) {
  std::vector<Entry>& entries = Methods()[std::string(method)];
  for (Entry& e : entries) {
    // Replacing also drops the parameters and the list caller, so a method once described and then
    // added plainly stops answering Parameters and InvokeWith.
    if (e.typeName == typeName) {  // registering again replaces
      e.is = is;
      e.caller = std::move(caller);
      e.parameters.reset();
      e.listCaller = nullptr;
      return;
    }
  }
  entries.push_back({std::string(typeName), is, std::move(caller), std::nullopt, nullptr});
}

void MethodRegistry::AddDescribed(std::string_view typeName, std::string_view method, Matcher is,
                                  std::vector<MethodParameter> parameters, ListCaller caller) {
  // A plain call reaches it too, when it takes no argument or one.
  size_t count = parameters.size();
  // The wrapper copies caller because the loop below still moves the original into listCaller.
  // With three parameters, say, it refuses any plain call.
  Add(typeName, method, is, [caller, count](Component& c, const MethodArgument& arg) {
    if (count == 0) return std::holds_alternative<std::monostate>(arg) && caller(c, {});
    return count == 1 && caller(c, std::span<const MethodArgument>(&arg, 1));
  });
  for (Entry& e : Methods()[std::string(method)]) {
    if (e.typeName == typeName) {
      e.parameters = std::move(parameters);
      e.listCaller = std::move(caller);
    }
  }
}

// The pointer leads into the table, so it holds only until another registration under the same
// method name replaces or moves the entry.
const std::vector<MethodParameter>* MethodRegistry::Parameters(Component& component,
                                                               std::string_view method) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return nullptr;
  for (const Entry& e : it->second) {
    if (e.parameters && e.is(component)) return &*e.parameters;
  }
  return nullptr;
}

bool MethodRegistry::InvokeWith(Component& component, std::string_view method,
                                std::span<const MethodArgument> arguments) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return false;
  for (const Entry& e : it->second) {
    if (e.listCaller && e.listCaller(component, arguments)) return true;
  }
  return false;
}

bool MethodRegistry::Invoke(Component& component, std::string_view method,
                            const MethodArgument& argument, std::string_view typeName) {
  auto it = Methods().find(method);
  if (it == Methods().end()) return false;
  for (const Entry& e : it->second) {
    if (!typeName.empty() && e.typeName != typeName) continue;
    // The first entry to accept ends the search, so a component that fits both a base type's and a
    // derived type's entry is called once.
    if (e.caller(component, argument)) return true;
  }
  return false;
}

int MethodRegistry::Send(GameObject& object, std::string_view method,
                         const MethodArgument& argument, std::string_view typeName) {
  int answered = 0;
  // A call may add components; only those there before it are asked.
  int count = object.componentCount();
  // The second bound is read afresh in case a call shrank the list: with 3 counted and 1 left, the
  // loop ends at i = 1.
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
