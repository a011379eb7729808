#pragma once
// A node of the scene: name, layer, tag, active flag, a Transform and its components. Created
// with GameObject::Create inside the running Engine's active scene (or under a parent).
// Destroy is deferred to the end of the frame; handles to the object go stale then.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  // Null (and an error log) when no Engine runs.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // Deferred to the end of the frame (or after delaySeconds of scaled time). Works on
  // GameObjects and Components; a null or already-destroyed object is ignored.
  static void Destroy(Object* object, float delaySeconds = 0);
  // Now, with OnDisable/OnDestroy; not from inside the object's own callbacks. Asked from the
  // OnDisable or OnDestroy of another destruction, it waits for the end of the frame.
  static void DestroyImmediate(Object* object);
  // Moves the object's root into the scene that survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // First active object with this name in the loaded scenes, or a '/' path from a root.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  // Components of type T (or derived) in the loaded scenes, active scene first, depth first.
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // The root objects of the loaded scenes, active scene first.
  static std::vector<GameObject*> LoadedRoots();
  // In the active scene or the one kept across loads: under one of LoadedRoots().
  bool InLoadedScene() const;

  ~GameObject() override;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  GameObject* parent() const {
    return transform_.parent_ != nullptr ? transform_.parent_->owner_ : nullptr;
  }
  // Asks the memory, ahead of a visit, for what the per-frame walks read first of the object
  // (its flags, kept component, counts and the transform's links): a walk over objects that
  // stand apart on the heap otherwise waits for each in turn.
  void PrefetchWalkedFields() const {
    __builtin_prefetch(&kept_);
    __builtin_prefetch(&transform_.worldDirty_);
  }

  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Moves whenever an object that carries a widget takes another layer, so that what is kept
  // of a widget's layer knows when to be read again.
  static uint64_t WidgetLayersStamp() { return widgetLayersStamp_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroyPending_; }
  Scene* scene() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into a vector the caller keeps (emptied first), so a frame's walk allocates
  // nothing once it has grown.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // How many components of a LaidOut type (alive or dying) this object and its descendants
  // hold: none means the layout pass has nothing to place in the subtree.
  int laidOutBelow() const { return laidOutBelow_; }
  // Bit i: the i-th of the first kLaidOutChildBits children has a count above 0. The layout pass
  // passes the others without reading them; most children of a laid-out object have none.
  static constexpr size_t kLaidOutChildBits = 32;
  uint32_t laidOutChildBits() const { return laidOutChildBits_; }

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_[index].get(); }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  GameObject(std::string name, Scene* scene);

  Component* Attach(std::unique_ptr<Component> component);
  // Before a component leaves components_: the kept pointer moves to the next kept-kind one.
  void Forget(const Component* component);
  // Adds to the count of this object and of every one above it.
  void AddLaidOutBelow(int delta);
  // The children list and what is counted of it change together: a child appended last, or
  // taken out (its laid-out count leaves this object and those above with it), and the bits
  // worked out again after the order changed.
  void AppendChild(Transform* child);
  void EraseChild(Transform* child);
  void RecountLaidOutChildBits();
  template <typename T>
  T* FindInChildren(bool includeInactive) const;
  template <typename T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;

  static inline uint64_t widgetLayersStamp_ = 1;
  // What the per-frame walks read of each object (the active flag, the kept component, the
  // layer, the count of laid-out parts below, then the transform's links) stands together, so a
  // visit touches one or two cache lines instead of four.
  Component* kept_ = nullptr;  // the first component of a KeptOnObject type
  int layer_ = 0;
  int laidOutBelow_ = 0;  // see laidOutBelow()
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool dying_ = false;
  uint32_t laidOutChildBits_ = 0;  // see laidOutChildBits()
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // the scene of the root; kept in sync on SetParent
  std::string tag_ = "Untagged";
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "T must derive from platform::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  Component* base = raw;
  base->typeId_ = detail::ComponentTypeId<T>();
  base->runsUpdate_ = !Component::InheritsUpdate<T>();
  base->runsLateUpdate_ = !Component::InheritsLateUpdate<T>();
  base->runsOnEnable_ = !Component::InheritsOnEnable<T>();
  base->runsOnDisable_ = !Component::InheritsOnDisable<T>();
  base->keptOnObject_ = Component::KeptOnObject<T>();
  base->laidOut_ = Component::LaidOut<T>();
  base->plain_ = !base->runsUpdate_ && !base->runsLateUpdate_ && !base->runsOnEnable_ &&
                 !base->runsOnDisable_ && !base->selectable_;
  Attach(std::move(component));
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  if constexpr (Component::KeptOnObject<std::remove_cv_t<T>>()) {
    // Any T is of a kept kind: with none kept there is none, and the first kept-kind component,
    // alive, is the first T if it is a T.
    if (kept_ == nullptr) return nullptr;
    if (!kept_->dying_) {
      // Mostly the kept one was added as a T itself: then no table is read.
      if (kept_->typeId_ == detail::ComponentTypeId<std::remove_cv_t<T>>()) {
        return static_cast<T*>(kept_);
      }
      if (T* t = ComponentAs<T>(kept_)) return t;
    }
  }
  for (const auto& c : components_) {
    if (c->dying_) continue;
    if (auto* t = ComponentAs<T>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->dying_) continue;
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject()->FindInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->dying_) continue;
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  for (Transform* child : transform_.children()) {
    child->gameObject()->CollectInChildren<T>(includeInactive, out);
  }
}

// This object first, then its descendants depth first.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(includeInactive, out);
  return out;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  CollectInChildren<T>(includeInactive, out);
}

// This object first, then up the parent chain.
template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parent()) {
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  // None or one alive: the answer without the walk. A walk would find the one only in a loaded
  // scene (every object of a loaded scene is under its roots) and, unless asked for inactive
  // ones, on an active object.
  Component* sole = nullptr;
  const int live = Component::CountLive<std::remove_cv_t<T>>(sole);
  if (live == 0) return nullptr;
  if (live == 1) {
    const GameObject* go = sole->gameObject_;
    if (go == nullptr || !go->InLoadedScene()) return nullptr;
    if (!includeInactive && !go->activeInHierarchy_) return nullptr;
    return ComponentAs<T>(sole);
  }
  for (GameObject* root : LoadedRoots()) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  Component* sole = nullptr;
  if (Component::CountLive<std::remove_cv_t<T>>(sole) == 0) return out;
  for (GameObject* root : LoadedRoots()) root->CollectInChildren<T>(includeInactive, out);
  return out;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace platform
