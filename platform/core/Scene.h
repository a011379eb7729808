#pragma once
// A loaded scene: its root objects in order. The engine keeps two: the active scene, replaced
// by SceneManager::LoadScene, and the one that holds objects kept across loads.
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const { return roots_[index]; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go) { roots_.push_back(go); }
  void RemoveRoot(GameObject* go);

  std::string name_;
  std::vector<GameObject*> roots_;
};

}  // namespace platform
