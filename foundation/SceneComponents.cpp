#include "foundation/SceneComponents.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Log.h"

namespace {

std::vector<SceneComponents::Entry>& Entries() {
  static std::vector<SceneComponents::Entry> entries;
  return entries;
}

bool Before(const SceneComponents::Entry& a, const SceneComponents::Entry& b) {
  return std::tie(a.scene, a.order, a.name) < std::tie(b.scene, b.order, b.name);
}

}  // namespace

bool SceneComponents::Register(std::string scene, int order, std::string name, Factory factory) {
  auto& list = Entries();
  bool taken = std::any_of(list.begin(), list.end(),
                           [&](const Entry& e) { return e.scene == scene && e.name == name; });
  if (taken || !factory) {
    platform::LogError("Scene", (taken ? "Scene component registered twice: "
                                       : "Scene component without a factory: ") +
                                    scene + "/" + name);
    return false;
  }
  Entry entry{std::move(scene), order, std::move(name), std::move(factory)};
  list.insert(std::upper_bound(list.begin(), list.end(), entry, Before), std::move(entry));
  return true;
}

void SceneComponents::Unregister(std::string_view scene, std::string_view name) {
  std::erase_if(Entries(), [&](const Entry& e) { return e.scene == scene && e.name == name; });
}

std::vector<SceneComponents::Entry> SceneComponents::Of(std::string_view scene) {
  std::vector<Entry> found;
  for (const Entry& e : Entries()) {
    if (e.scene == scene) found.push_back(e);
  }
  return found;
}

void SceneComponents::Build(std::string_view scene, platform::Scene& target) {
  // A copy: a factory that registers or unregisters cannot disturb this build.
  for (const Entry& e : Of(scene)) e.factory(target);
}
