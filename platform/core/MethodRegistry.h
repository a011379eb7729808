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
//
// A method with several parameters can be registered with their names (RegisterDescribed), for
// callers that build the arguments from typed-in text: Parameters tells them what to build and
// InvokeWith calls with the list.
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class GameObject;

using MethodArgument =
    std::variant<std::monostate, bool, int, float, std::string, Component*, double>;

// How a described method's parameter is made from text.
enum class ParameterKind { Bool, Int, Float, Double, String, Enum, Unsupported };
struct MethodParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Unsupported;
  // Enum: each value's name and number; an Enum argument is the number as an int.
  std::vector<std::pair<std::string, int>> enumValues;
};

// An enumeration can be a described parameter when a function found beside it lists its values:
//   std::vector<std::pair<std::string, int>> MethodEnumValues(Tab);
template <typename E>
concept MethodEnum = std::is_enum_v<E> && requires(E e) {
  { MethodEnumValues(e) } -> std::convertible_to<std::vector<std::pair<std::string, int>>>;
};

class MethodRegistry {
 public:
  // Calls fn on the component when it is a T; false when it is not or the argument is unfit.
  using Caller = std::function<bool(Component&, const MethodArgument&)>;
  using Matcher = bool (*)(Component&);

  template <typename T>
  static void Register(std::string_view typeName, std::string_view method, void (T::*fn)()) {
    Add(typeName, method, &Is<T>, [fn](Component& c, const MethodArgument& arg) {
      auto* t = ComponentAs<T>(&c);
      if (t == nullptr || !std::holds_alternative<std::monostate>(arg)) return false;
      (t->*fn)();
      return true;
    });
  }

  template <typename T, typename A>
  static void Register(std::string_view typeName, std::string_view method, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    Add(typeName, method, &Is<T>, [fn](Component& c, const MethodArgument& arg) {
      auto* t = ComponentAs<T>(&c);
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
        auto* typed = *p != nullptr ? ComponentAs<Target>(*p) : nullptr;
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

  // Parameters of a kind other than those of ParameterKind take an empty argument and get a
  // value-initialised one.
  template <typename T, typename... A>
  static void RegisterDescribed(std::string_view typeName, std::string_view method,
                                void (T::*fn)(A...),
                                const std::array<std::string_view, sizeof...(A)>& names) {
    std::vector<MethodParameter> parameters;
    size_t i = 0;
    (parameters.push_back(Describe<std::remove_cvref_t<A>>(names[i++])), ...);
    AddDescribed(typeName, method, &Is<T>, std::move(parameters),
                 [fn](Component& c, std::span<const MethodArgument> args) {
                   auto* t = ComponentAs<T>(&c);
                   if (t == nullptr || args.size() != sizeof...(A)) return false;
                   return CallWith<T, A...>(*t, fn, args, std::index_sequence_for<A...>{});
                 });
  }

  // The parameters of the described method of that name the component's type answers to; null
  // when it has none.
  static const std::vector<MethodParameter>* Parameters(Component& component,
                                                        std::string_view method);
  // Calls a described method with one argument per parameter; false when the component answers
  // to no such described method or an argument does not fit.
  static bool InvokeWith(Component& component, std::string_view method,
                         std::span<const MethodArgument> arguments);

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
  using ListCaller = std::function<bool(Component&, std::span<const MethodArgument>)>;

  template <typename T>
  static bool Is(Component& c) {
    return ComponentAs<T>(&c) != nullptr;
  }
  static void Add(std::string_view typeName, std::string_view method, Matcher is, Caller caller);
  static void AddDescribed(std::string_view typeName, std::string_view method, Matcher is,
                           std::vector<MethodParameter> parameters, ListCaller caller);

  template <typename P>
  static MethodParameter Describe(std::string_view name) {
    MethodParameter p{std::string(name), ParameterKind::Unsupported, {}};
    if constexpr (std::is_same_v<P, bool>) {
      p.kind = ParameterKind::Bool;
    } else if constexpr (std::is_same_v<P, int>) {
      p.kind = ParameterKind::Int;
    } else if constexpr (std::is_same_v<P, float>) {
      p.kind = ParameterKind::Float;
    } else if constexpr (std::is_same_v<P, double>) {
      p.kind = ParameterKind::Double;
    } else if constexpr (std::is_same_v<P, std::string>) {
      p.kind = ParameterKind::String;
    } else if constexpr (MethodEnum<P>) {
      p.kind = ParameterKind::Enum;
      p.enumValues = MethodEnumValues(P{});
    }
    return p;
  }

  // The argument as the parameter's type, or none when it does not fit.
  template <typename P>
  static std::optional<P> Take(const MethodArgument& arg) {
    if constexpr (std::is_same_v<P, bool> || std::is_same_v<P, int> ||
                  std::is_same_v<P, std::string>) {
      if (const auto* v = std::get_if<P>(&arg)) return *v;
    } else if constexpr (std::is_same_v<P, float> || std::is_same_v<P, double>) {
      if (const auto* d = std::get_if<double>(&arg)) return static_cast<P>(*d);
      if (const auto* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
      if (const auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
    } else if constexpr (MethodEnum<P>) {
      if (const auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
    } else {
      static_assert(std::is_default_constructible_v<P>,
                    "a described method's parameter of another kind must have a default value");
      if (std::holds_alternative<std::monostate>(arg)) return P{};
    }
    return std::nullopt;
  }

  template <typename T, typename... A, size_t... I>
  static bool CallWith(T& target, void (T::*fn)(A...), std::span<const MethodArgument> args,
                       std::index_sequence<I...>) {
    (void)args;  // unread for a method of no parameter
    std::tuple<std::optional<std::remove_cvref_t<A>>...> values{
        Take<std::remove_cvref_t<A>>(args[I])...};
    if (!(std::get<I>(values).has_value() && ...)) return false;
    (target.*fn)(std::move(*std::get<I>(values))...);
    return true;
  }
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
