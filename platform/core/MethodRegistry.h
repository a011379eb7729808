#pragma once
// Calls on components by method name, for targets that data names (a button's click target, an
// animation's event). C++ cannot find a method by its name, so each component type registers
// the names it answers to, usually at static initialisation:
//
//   const bool kShopMethods = (MethodRegistry::Register<ShopPanel>("ShopPanel", "Buy",
//                                                                  &ShopPanel::Buy), true);
//
// A method takes no argument or one bool, int, float, string or component pointer (the sender,
// say); a call whose argument does not fit (an int is taken where a float is wanted, a component
// of another type where a pointer to one is) is refused.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class GameObject;

using MethodArgument = std::variant<std::monostate, bool, int, float, std::string, Component*>;

class MethodRegistry {
 public:
  // Calls fn on the component when it is a T; false when it is not or the argument is unfit.
  using Caller = std::function<bool(Component&, const MethodArgument&)>;
  using Matcher = bool (*)(Component&);

  template <typename T>
  static void Register(std::string_view typeName, std::string_view method, void (T::*fn)()) {
    Add(typeName, method, &Is<T>, [fn](Component& c, const MethodArgument& arg) {
      auto* t = dynamic_cast<T*>(&c);
      if (t == nullptr || !std::holds_alternative<std::monostate>(arg)) return false;
      (t->*fn)();
      return true;
    });
  }

  template <typename T, typename A>
  static void Register(std::string_view typeName, std::string_view method, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    Add(typeName, method, &Is<T>, [fn](Component& c, const MethodArgument& arg) {
      auto* t = dynamic_cast<T*>(&c);
      if (t == nullptr) return false;
      if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
        const auto* s = std::get_if<std::string>(&arg);
        if (s == nullptr) return false;
        (t->*fn)(*s);
      } else if constexpr (std::is_same_v<Plain, float>) {
        if (const auto* f = std::get_if<float>(&arg)) {
          (t->*fn)(*f);
        } else if (const auto* i = std::get_if<int>(&arg)) {
          (t->*fn)(static_cast<float>(*i));
        } else {
          return false;
        }
      } else if constexpr (std::is_pointer_v<Plain>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<Plain>>;
        static_assert(std::is_base_of_v<Component, Target>,
                      "a registered method takes a pointer to a component only");
        const auto* p = std::get_if<Component*>(&arg);
        if (p == nullptr) return false;
        auto* typed = dynamic_cast<Target*>(*p);
        if (*p != nullptr && typed == nullptr) return false;
        (t->*fn)(typed);
      } else {
        static_assert(std::is_same_v<Plain, bool> || std::is_same_v<Plain, int>,
                      "a registered method takes no argument or a bool, int, float, string or "
                      "component pointer");
        const auto* v = std::get_if<Plain>(&arg);
        if (v == nullptr) return false;
        (t->*fn)(*v);
      }
      return true;
    });
  }

  // Calls the method on the component; false when its type answers to no such name (or to it
  // only with another argument). typeName, when not empty, must be the name it registered with.
  static bool Invoke(Component& component, std::string_view method,
                     const MethodArgument& argument = {}, std::string_view typeName = {});
  // Calls it on every component of the object that answers; how many did.
  static int Send(GameObject& object, std::string_view method, const MethodArgument& argument = {},
                  std::string_view typeName = {});
  // Whether the component's type registered the name, whatever its argument.
  static bool Answers(Component& component, std::string_view method);

 private:
  template <typename T>
  static bool Is(Component& c) {
    return dynamic_cast<T*>(&c) != nullptr;
  }
  static void Add(std::string_view typeName, std::string_view method, Matcher is, Caller caller);
};

// A call written down as data: which object, optionally which of its component types, what
// method and with what argument.
struct MethodTarget {
  Handle<GameObject> object;
  std::string component;
  std::string method;
  MethodArgument argument;

  // False, with a warning, when the object is gone or nothing on it answered.
  bool Invoke() const;
};

}  // namespace platform
