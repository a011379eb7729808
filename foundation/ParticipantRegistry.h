#pragma once
// The classes taking part in one save interface (the global save, the system save, the export,
// the server save), found without a hand-kept list of instances: each class registers itself at
// static-initialisation time, with its place among the interface's other participants declared
// at the registration (SaveOrder::After / SaveOrder::Before, naming classes of its own folder or
// the folders it includes from). They are visited in the sorted order (DeclaredOrder::Sort):
// a class that declares nothing comes by name. The order depends only on the names and the
// declarations, never on link order, so every build visits them the same way. It is part of
// the save format: a new class places itself by declaring its neighbours and never moves the
// classes already there.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DeclaredOrder.h"
#include "platform/core/Log.h"

namespace SaveOrder {

using DeclaredOrder::After;
using DeclaredOrder::Before;

}  // namespace SaveOrder

template <typename Interface>
class ParticipantRegistry {
 public:
  using Accessor = std::function<Interface*()>;
  struct Entry {
    std::string className;
    Accessor instance;  // the singleton accessor: the live instance or nullptr
    DeclaredOrder::Place place;
  };

  // A second registration of a class name is ignored with a logged error.
  static void Register(std::string className, Accessor accessor, DeclaredOrder::Place place = {}) {
    if (Find(className) != nullptr) {
      platform::LogError("Save", "Save participant registered twice: " + className);
      return;
    }
    Entries().push_back(Entry{std::move(className), std::move(accessor), std::move(place)});
    Cache().valid = false;
  }

  // Points a class's registration at another accessor, keeping its place, or registers the
  // class (tests).
  static void Replace(std::string className, Accessor accessor) {
    if (Entry* entry = Find(className)) {
      entry->instance = std::move(accessor);
      Cache().valid = false;
      return;
    }
    Register(std::move(className), std::move(accessor));
  }

  static void Unregister(const std::string& className) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.className == className; });
    Cache().valid = false;
  }

  // In visiting order; a copy, so a participant registering during a pass cannot disturb it.
  // A fault in the declared order is logged once, when the order is first sorted after a change.
  static std::vector<Entry> All() { return Sorted().entries; }

  // What is wrong with the declared order, one line each; empty when nothing is.
  static std::vector<std::string> OrderProblems() { return Sorted().problems; }

  struct Registrar {
    Registrar(const char* className, Accessor accessor, DeclaredOrder::Place place = {}) {
      Register(className, std::move(accessor), std::move(place));
    }
  };

 private:
  struct SortedEntries {
    bool valid = false;
    std::vector<Entry> entries;
    std::vector<std::string> problems;
  };

  static Entry* Find(const std::string& className) {
    auto& list = Entries();
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Entry& e) { return e.className == className; });
    return found == list.end() ? nullptr : &*found;
  }
  static const SortedEntries& Sorted() {
    SortedEntries& cache = Cache();
    if (cache.valid) return cache;
    const auto& list = Entries();
    std::vector<DeclaredOrder::Item> items;
    for (const Entry& e : list) items.push_back({e.className, &e.place});
    cache.problems.clear();
    cache.entries.clear();
    for (std::size_t i : DeclaredOrder::Sort(items, cache.problems)) {
      cache.entries.push_back(list[i]);
    }
    for (const std::string& problem : cache.problems) {
      platform::LogError("Save", "Save participant order: " + problem);
    }
    cache.valid = true;
    return cache;
  }
  // In registration order.
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
  static SortedEntries& Cache() {
    static SortedEntries cache;
    return cache;
  }
};
