/*
 * Covers an object's creation, lookup, activation and component attachment, handing what concerns
 * the whole engine to the current World. With no World, creation logs an error and lookups find
 * nothing. The rest keeps, for each subtree, a count of laid-out components and a bit mask of
 * which early children have some. Child lists, counts and bits depend on each other, so the
 * helpers here change them together.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(std::string name, Scene* scene)
    : Object(Kind::GameObject), transform_(this), scene_(scene) {
  SetName(std::move(name));
}

GameObject::~GameObject() {
  World::ReleasePlan(this);
  std::vector<Transform*> children = transform_.children_;
  for (Transform* child : children) delete child->owner_;
  transform_.children_.clear();
  laidOutChildBits_ = 0;
  // Cleared before the components go, so it never points at a freed one.
  kept_ = nullptr;
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  PLATFORM_ASSERT_MAIN_THREAD("GameObject::Create");
  World* world = World::Current();
  if (!world) {
    LogError("GameObject", "cannot create '" + name + "': no engine is running");
    return nullptr;
  }
  return world->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(Object* object, float delaySeconds) {
  PLATFORM_ASSERT_MAIN_THREAD("GameObject::Destroy");
  if (!object) return;
  if (World* world = World::Current()) world->RequestDestroy(object, delaySeconds);
}

void GameObject::DestroyImmediate(Object* object) {
  PLATFORM_ASSERT_MAIN_THREAD("GameObject::DestroyImmediate");
  if (!object) return;
  if (World* world = World::Current()) world->DestroyImmediate(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (World* world = World::Current()) world->MoveToKept(object);
}

namespace {
// Tests the object before its children. An inactive or destroy-pending object ends the search for
// its whole subtree, so a match below it is not found.
GameObject* FindByName(GameObject* go, std::string_view name,
                       bool (*match)(GameObject*, std::string_view)) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
  if (match(go, name)) return go;
  for (Transform* child : go->transform()->children()) {
    if (GameObject* found = FindByName(child->gameObject(), name, match)) return found;
  }
  return nullptr;
}

GameObject* SearchScenes(std::string_view key, bool (*match)(GameObject*, std::string_view)) {
  World* world = World::Current();
  if (!world) return nullptr;
  for (Scene* scene : {&world->activeScene(), &world->keptScene()}) {
    for (GameObject* root : scene->roots()) {
      if (GameObject* found = FindByName(root, key, match)) return found;
    }
  }
  return nullptr;
}
}  // namespace

// With a path, the part before the first slash picks roots by name and Transform::Find gets the
// rest: "A/B/C" looks for "B/C" under each root named "A", going on to the next such root when one
// has no active match.
GameObject* GameObject::Find(std::string_view name) {
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) {
    return SearchScenes(name, [](GameObject* go, std::string_view n) { return go->name() == n; });
  }
  World* world = World::Current();
  if (!world) return nullptr;
  std::string_view rootName = name.substr(0, slash);
  for (Scene* scene : {&world->activeScene(), &world->keptScene()}) {
    for (GameObject* root : scene->roots()) {
      if (root->name() != rootName) continue;
      Transform* t = root->transform()->Find(name.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return SearchScenes(tag, [](GameObject* go, std::string_view t) { return go->tag() == t; });
}

std::vector<GameObject*> GameObject::LoadedRoots() {
  World* world = World::Current();
  if (!world) return {};
  std::vector<GameObject*> roots = world->activeScene().roots();
  const auto& kept = world->keptScene().roots();
  roots.insert(roots.end(), kept.begin(), kept.end());
  return roots;
}

bool GameObject::InLoadedScene() const {
  World* world = World::Current();
  return world != nullptr && scene_ != nullptr &&
         (scene_ == &world->activeScene() || scene_ == &world->keptScene());
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("GameObject",
             "layer " + std::to_string(layer) + " is out of range for '" + name() + "'");
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  // One selectable component is enough to move the stamp. It is shared by all objects, so a single
  // change tells every reader to look again.
  for (const auto& c : components_) {
    if (c->isSelectable()) {
      ++widgetLayersStamp_;
      break;
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Told after activeSelf_ has changed; activeInHierarchy_ is not touched here.
  if (World* world = World::Current()) world->OnActiveChanged(this);
}

Scene* GameObject::scene() const {
  return scene_;
}

// Relies on the type flags that AddComponent sets beforehand. The component is owned, linked back
// and counted before the world hears of it, so OnAttached meets a complete object.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = &transform_;
  raw->SetName(name());
  detail::AddLiveComponent(raw);
  if (raw->keptOnObject_ && kept_ == nullptr) kept_ = raw;
  components_.push_back(std::move(component));
  if (raw->laidOut_) AddLaidOutBelow(1);
  if (World* world = World::Current()) world->OnAttached(raw);
  return raw;
}

void GameObject::Forget(const Component* component) {
  if (kept_ != component) return;
  kept_ = nullptr;
  // The leaving component is still in the list, so it is skipped by hand. Taking the next in list
  // order keeps kept_ the first of its kind, and null only when none is left, which GetComponent's
  // shortcut depends on.
  for (const auto& c : components_) {
    if (c.get() != component && c->keptOnObject_) {
      kept_ = c.get();
      return;
    }
  }
}

void GameObject::AddLaidOutBelow(int delta) {
  for (Transform* t = &transform_; t != nullptr; t = t->parent_) {
    GameObject* go = t->owner_;
    const bool had = go->laidOutBelow_ != 0;
    go->laidOutBelow_ += delta;
    // A bit changes only when a count leaves or reaches zero: going from 0 to 1 sets it, from 1 to
    // 2 does not. The walk continues either way, because the counts further up still need the
    // delta.
    if (had == (go->laidOutBelow_ != 0) || t->parent_ == nullptr) continue;
    // The object's bit in its parent, if it stands among the first children.
    GameObject* parent = t->parent_->owner_;
    const std::vector<Transform*>& siblings = t->parent_->children_;
    const size_t n = std::min(siblings.size(), kLaidOutChildBits);
    for (size_t i = 0; i < n; ++i) {
      if (siblings[i] != t) continue;
      if (had) {
        parent->laidOutChildBits_ &= ~(uint32_t{1} << i);
      } else {
        parent->laidOutChildBits_ |= uint32_t{1} << i;
      }
      break;
    }
  }
}

void GameObject::AppendChild(Transform* child) {
  std::vector<Transform*>& children = transform_.children_;
  children.push_back(child);
  const int laidOut = child->owner_->laidOutBelow_;
  if (laidOut == 0) return;
  // Set here because AddLaidOutBelow starts at this object and updates bits only from there
  // upwards, never the new child's own.
  if (const size_t i = children.size() - 1; i < kLaidOutChildBits) {
    laidOutChildBits_ |= uint32_t{1} << i;
  }
  AddLaidOutBelow(laidOut);
}

void GameObject::EraseChild(Transform* child) {
  std::vector<Transform*>& children = transform_.children_;
  auto it = std::find(children.begin(), children.end(), child);
  if (it == children.end()) return;
  const size_t index = static_cast<size_t>(it - children.begin());
  children.erase(it);
  if (index < kLaidOutChildBits) {
    // Closes the gap left by the child. Erasing index 2 from bits 11010 keeps 10 below it and
    // moves 11 down from above, giving 1110. Index 31 has nothing above, and a shift by 32 would
    // be undefined.
    const uint32_t below = (uint32_t{1} << index) - 1;
    const uint32_t above = index + 1 < kLaidOutChildBits ? laidOutChildBits_ >> (index + 1) : 0;
    laidOutChildBits_ = (laidOutChildBits_ & below) | (above << index);
    // The child that moved into the last place had no bit.
    constexpr size_t last = kLaidOutChildBits - 1;
    if (children.size() > last && children[last]->owner_->laidOutBelow_ != 0) {
      laidOutChildBits_ |= uint32_t{1} << last;
    }
  }
  // The child keeps its own count, so AppendChild can add it to the next parent.
  if (const int laidOut = child->owner_->laidOutBelow_; laidOut != 0) AddLaidOutBelow(-laidOut);
}

// A new order leaves the counts as they were, so the bits can be rebuilt from them without walking
// up the parents.
void GameObject::RecountLaidOutChildBits() {
  const std::vector<Transform*>& children = transform_.children_;
  laidOutChildBits_ = 0;
  const size_t n = std::min(children.size(), kLaidOutChildBits);
  for (size_t i = 0; i < n; ++i) {
    if (children[i]->owner_->laidOutBelow_ != 0) laidOutChildBits_ |= uint32_t{1} << i;
  }
}

void Scene::RemoveRoot(GameObject* go) {
  std::erase(roots_, go);
}

}  // namespace platform
