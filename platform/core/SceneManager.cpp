/*
 * Passes scene loads and queries on to the current World and keeps the process-wide table of
 * builders by name. Registering works without a World; loads then fail with an error log, and
 * queries come back null or empty. FindBuilder is the one lookup, and IsRegistered answers through
 * it.
 */
#include "platform/core/SceneManager.h"

#include <array>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {
std::map<std::string, SceneBuilder, std::less<>>& Registry() {
  // Built on first use, so static initialisers in other files can register scenes in whatever
  // order they run. The transparent std::less<> lets find take a string_view without making a
  // string.
  static std::map<std::string, SceneBuilder, std::less<>> registry;
  return registry;
}
int g_asyncFrames = 2;
}  // namespace

int AsyncLoadFrames() {
  return g_asyncFrames;
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
  Registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
  return FindBuilder(name) != nullptr;
}

const SceneBuilder* SceneManager::FindBuilder(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  // An empty builder counts as unregistered, so IsRegistered is false for it too.
  return it == registry.end() || !it->second ? nullptr : &it->second;
}

bool SceneManager::LoadScene(std::string_view name) {
  World* world = World::Current();
  if (!world) {
    LogError("SceneManager", "cannot load scene '" + std::string(name) + "': no engine");
    return false;
  }
  if (!world->RequestLoad(std::string(name), nullptr)) {
    LogError("SceneManager", "unknown scene '" + std::string(name) + "'");
    return false;
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  World* world = World::Current();
  auto op = std::make_shared<AsyncOperation>();
  // A missing World gives null just as an unknown name does, so callers must test the pointer
  // before using it.
  if (!world || !world->RequestLoad(std::string(name), op)) {
    LogError("SceneManager", "cannot load scene '" + std::string(name) + "'");
    return nullptr;
  }
  return op;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
  // Zero and negative counts become 1.
  g_asyncFrames = frames < 1 ? 1 : frames;
}

Scene* SceneManager::GetActiveScene() {
  World* world = World::Current();
  return world ? &world->activeScene() : nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
  World* world = World::Current();
  return world ? &world->keptScene() : nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  World* world = World::Current();
  if (!world) return {};
  return {&world->activeScene(), &world->keptScene()};
}

std::span<Scene* const> SceneManager::LoadedScenesView() {
  // Static so that the returned span still has storage behind it; the next call overwrites the
  // same two slots.
  static std::array<Scene*, 2> scenes{};
  World* world = World::Current();
  if (!world) return {};
  scenes = {&world->activeScene(), &world->keptScene()};
  return scenes;
}

Event<Scene&>& SceneManager::sceneLoaded() {
  static Event<Scene&> event;
  return event;
}

DeferAwakeScope::DeferAwakeScope() {
  if (World* world = World::Current()) world->BeginDeferAwake();
}

DeferAwakeScope::~DeferAwakeScope() {
  if (World* world = World::Current()) world->EndDeferAwake();
}

}  // namespace platform
