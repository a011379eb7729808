#pragma once
// The classes taking part in one save interface (the global save, the system save, the export,
// the server save), found without a hand-kept list of instances: each class registers itself at
// static-initialisation time. They are visited in the interface's class order
// (ParticipantOrder, all in ParticipantOrder.cpp); a class missing from it comes after, by
// ordinal name. Neither depends on link order, so every build visits them the same way.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

// The class order of an interface: participants load in this order, so it must not change.
template <typename Interface>
const std::vector<std::string>& ParticipantOrder();

template <typename Interface>
class ParticipantRegistry {
 public:
  using Accessor = std::function<Interface*()>;
  struct Entry {
    std::string className;
    Accessor instance;  // the singleton accessor: the live instance or nullptr
  };

  // A second registration of a class name is ignored with a logged error.
  static void Register(std::string className, Accessor accessor) {
    if (Contains(className)) {
      platform::LogError("Save", "Save participant registered twice: " + className);
      return;
    }
    Insert(std::move(className), std::move(accessor));
  }

  // Registers the class, or points its registration at another accessor (tests).
  static void Replace(std::string className, Accessor accessor) {
    Unregister(className);
    Insert(std::move(className), std::move(accessor));
  }

  static void Unregister(const std::string& className) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.className == className; });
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
  static bool Contains(const std::string& className) {
    const auto& list = Entries();
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return e.className == className; });
  }
  static void Insert(std::string className, Accessor accessor) {
    auto& list = Entries();
    auto at = std::upper_bound(
        list.begin(), list.end(), className,
        [](const std::string& n, const Entry& e) { return Before(n, e.className); });
    list.insert(at, Entry{std::move(className), std::move(accessor)});
  }
  static std::size_t Rank(const std::string& className) {
    const auto& order = ParticipantOrder<Interface>();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), className) -
                                    order.begin());
  }
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};
