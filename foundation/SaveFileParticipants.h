#pragma once
// The classes taking part in one save interface, found without a hand-kept list: each class
// registers itself at static-initialisation time with SKYREND_SAVE_PARTICIPANT. They are
// visited in the program's class order for that interface (SaveClassOrder); a class missing
// from it comes after, by ordinal name. Neither depends on link order, so every build visits
// the participants the same way.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

class ISavableGlobal;
class ISavableSystem;
class ISaveExport;

// The class order of an interface: participants load in this order, so it must not change.
template <typename Interface>
const std::vector<std::string>& SaveClassOrder();
template <>
const std::vector<std::string>& SaveClassOrder<ISavableGlobal>();
template <>
const std::vector<std::string>& SaveClassOrder<ISavableSystem>();
template <>
const std::vector<std::string>& SaveClassOrder<ISaveExport>();

template <typename Interface>
class SaveFileParticipants {
 public:
  using Accessor = std::function<Interface*()>;
  struct Entry {
    std::string className;
    Accessor instance;  // the singleton accessor: the live instance or nullptr
  };

  // A second registration of a class name is ignored with a logged error.
  static void Register(std::string className, Accessor accessor) {
    auto& list = Entries();
    if (std::any_of(list.begin(), list.end(),
                    [&](const Entry& e) { return e.className == className; })) {
      platform::LogError("Save", "Save participant registered twice: " + className);
      return;
    }
    auto at = std::upper_bound(
        list.begin(), list.end(), className,
        [](const std::string& n, const Entry& e) { return Before(n, e.className); });
    list.insert(at, Entry{std::move(className), std::move(accessor)});
  }

  static void Unregister(const std::string& className) {
    auto& list = Entries();
    std::erase_if(list, [&](const Entry& e) { return e.className == className; });
  }

  // A copy, so a participant registering during a pass cannot disturb it.
  static std::vector<Entry> All() { return Entries(); }

  struct Registrar {
    Registrar(const char* className, Accessor accessor) {
      Register(className, std::move(accessor));
    }
  };

  // Whether class `a` comes before class `b`.
  static bool Before(const std::string& a, const std::string& b) {
    auto ra = Rank(a), rb = Rank(b);
    return ra != rb ? ra < rb : a < b;
  }

 private:
  static std::size_t Rank(const std::string& className) {
    const auto& order = SaveClassOrder<Interface>();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), className) -
                                    order.begin());
  }
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PlayerModel)
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SAVE_PARTICIPANT(Interface, Class)           \
  static const SaveFileParticipants<Interface>::Registrar    \
      skyrendSaveParticipant_##Interface##_##Class {         \
#Class, []() -> Interface* { return Class::instance(); } \
  }
