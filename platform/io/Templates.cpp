#include "platform/io/Templates.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "Templates";

// Built on first use so registrations from other translation units' static initialisers work.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
  static std::map<std::string, Templates::Factory, std::less<>> registry;
  return registry;
}

}  // namespace

void Templates::Register(std::string path, Factory factory) {
  if (!factory) {
    LogError(kCategory, "Ignored an empty factory for " + path);
    return;
  }
  Registry()[std::move(path)] = std::move(factory);
}

void Templates::Unregister(std::string_view path) {
  const auto it = Registry().find(path);
  if (it != Registry().end()) Registry().erase(it);
}

bool Templates::Has(std::string_view path) {
  return Registry().contains(path);
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
  const auto it = Registry().find(path);
  if (it == Registry().end()) {
    LogError(kCategory, "No template is registered at " + std::string(path));
    return nullptr;
  }
  // Copied so a factory that re-registers its own path cannot pull the function from under us.
  const Factory factory = it->second;
  GameObject* object = nullptr;
  {
    // Fields the factory sets after AddComponent are in place before Awake, as template data is.
    DeferAwakeScope scope;
    object = factory(parent);
  }
  if (!object) LogError(kCategory, "The template " + std::string(path) + " built nothing");
  return object;
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, factory] : Registry()) paths.push_back(path);
  return paths;
}

}  // namespace platform
