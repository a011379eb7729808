/*
 * Keeps one process-wide list of scene components and turns it into a build order on demand.
 * Registration only appends, and sorting waits until a scene is asked for, because a component may
 * name a neighbour that registers later. Of, OrderProblems and Build all go through Sorted, so the
 * reported problems and the built order come from the same sort.
 */
#include "foundation/SceneComponents.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {

// In registration order; the sort happens when a scene is asked for.
std::vector<SceneComponents::Entry>& Entries() {
  // Function-local, so that Registrar objects in other .cpp files find a constructed list whatever
  // the order of static initialisation.
  static std::vector<SceneComponents::Entry> entries;
  return entries;
}

std::vector<SceneComponents::Entry> Sorted(std::string_view scene,
                                           std::vector<std::string>& problems) {
  std::vector<const SceneComponents::Entry*> found;
  std::vector<DeclaredOrder::Item> items;
  // found and items grow in step, so an index returned by the sort picks the matching entry. The
  // pointers hold because nothing is added to the list before the copies are made.
  for (const SceneComponents::Entry& e : Entries()) {
    if (e.scene != scene) continue;
    found.push_back(&e);
    items.push_back({e.name, &e.place});
  }
  std::vector<SceneComponents::Entry> sorted;
  for (std::size_t i : DeclaredOrder::Sort(items, problems)) sorted.push_back(*found[i]);
  return sorted;
}

}  // namespace

bool SceneComponents::Register(std::string scene, SceneOrder::Place place, std::string name,
                               Factory factory) {
  auto& list = Entries();
  bool taken = std::any_of(list.begin(), list.end(),
                           [&](const Entry& e) { return e.scene == scene && e.name == name; });
  if (taken || !factory) {
    platform::LogError("Scene", (taken ? "Scene component registered twice: "
                                       : "Scene component without a factory: ") +
                                    scene + "/" + name);
    return false;
  }
  // Moved only here, after the duplicate check and the error text have read the names.
  list.push_back(Entry{std::move(scene), std::move(place), std::move(name), std::move(factory)});
  return true;
}

void SceneComponents::Unregister(std::string_view scene, std::string_view name) {
  std::erase_if(Entries(), [&](const Entry& e) { return e.scene == scene && e.name == name; });
}

std::vector<SceneComponents::Entry> SceneComponents::Of(std::string_view scene) {
  std::vector<std::string> problems;
  std::vector<Entry> sorted = Sorted(scene, problems);
  for (const std::string& problem : problems) {
    platform::LogError("Scene", "Scene order of " + std::string(scene) + ": " + problem);
  }
  return sorted;
}

std::vector<std::string> SceneComponents::OrderProblems(std::string_view scene) {
  std::vector<std::string> problems;
  Sorted(scene, problems);
  return problems;
}

void SceneComponents::Build(std::string_view scene, platform::Scene& target) {
  // A copy: a factory that registers or unregisters cannot disturb this build.
  for (const Entry& e : Of(scene)) e.factory(target);
}
