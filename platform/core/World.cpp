#include "platform/core/World.h"

#include <algorithm>
#include <bit>

#include "platform/core/FrameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TimerScheduler.h"

namespace platform {

int AsyncLoadFrames();  // SceneManager.cpp

World::World(FrameServices& frame)
    : frame_(frame),
      active_(std::make_unique<Scene>("")),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World::~World() {
  DestroyEverything();
}

World* World::Current() {
  FrameServices* frame = FrameServices::Current();
  return frame ? &frame->world() : nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  if (parent && parent->dying_) parent = nullptr;
  Scene* scene = parent ? parent->scene_ : active_.get();
  auto* go = new GameObject(std::move(name), scene);
  if (parent) {
    StalePlansFrom(&parent->transform_);
    go->transform_.parent_ = &parent->transform_;
    parent->AppendChild(&go->transform_);
    go->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene->AddRoot(go);
  }
  return go;
}

void World::OnAttached(Component* c) {
  c->createdFrame_ = frame_.time().frameCount;
  c->attachOrder_ = ++attachCount_;
  StalePlansFrom(&c->gameObject_->transform_);
  PlacesOf(c).all = all_.Append(c);
  if (deferDepth_ > 0) {
    c->awakeQueued_ = true;
    awakeQueue_.push_back(c);
  } else {
    Activate(c);
  }
}

void World::Activate(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->dying_ || c->awakeQueued_ || !go->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    Guarded("Awake", c->name(), [c] { c->Awake(); });
    if (c->dying_ || !go->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enableDelivered_) {
    c->enableDelivered_ = true;
    // Before the callback, which may turn it off again.
    if (!c->started_) QueueStart(c);
    if (c->inUpdateList_ && (c->runsUpdate_ || c->runsLateUpdate_)) SetRunning(c, true);
    if (c->selectable_) AddSelectable(c);
    if (c->runsOnEnable_) Guarded("OnEnable", c->name(), [c] { c->OnEnable(); });
  }
}

// A planned switch (ActivationPlan.h) leaves even the flag alone for a quiet component that owns
// no routine: the flag is read for nothing such a component has.
bool World::EnablesQuietly(const Component* c) {
  // A plain component takes no input and has no frame list or enable handler to be told.
  return c->plain_ && c->started_ && c->enabled_ && !c->enableDelivered_ && !c->dying_ &&
         !c->awakeQueued_ && c->awoken_;
}

bool World::DisablesQuietly(const Component* c) {
  // Not selectable, so in no widget list.
  return c->plain_ && c->enableDelivered_ && !c->startQueued_;
}

void World::Deactivate(Component* c) {
  if (!c->enableDelivered_) return;
  c->enableDelivered_ = false;
  UnqueueStart(c);
  if (c->inUpdateList_ && (c->runsUpdate_ || c->runsLateUpdate_)) SetRunning(c, false);
  RemoveSelectable(c);
  if (c->runsOnDisable_) Guarded("OnDisable", c->name(), [c] { c->OnDisable(); });
}

void World::QueueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  // Mostly appended: components are enabled in about the order they are added.
  const auto head = startQueue_.begin() + static_cast<std::ptrdiff_t>(startHead_);
  auto at = std::upper_bound(head, startQueue_.end(), c->attachOrder_,
                             [](uint64_t order, const Component* q) { return order < q->attachOrder_; });
  if (at == head && startHead_ > 0) {
    startQueue_[--startHead_] = c;  // a spent slot before the head takes it
    return;
  }
  startQueue_.insert(at, c);
}

void World::UnqueueStart(Component* c) {
  if (!c->startQueued_) return;
  c->startQueued_ = false;
  const auto head = startQueue_.begin() + static_cast<std::ptrdiff_t>(startHead_);
  auto at = std::lower_bound(head, startQueue_.end(), c->attachOrder_,
                             [](const Component* q, uint64_t order) { return q->attachOrder_ < order; });
  if (at != startQueue_.end() && *at == c) {
    EraseQueued(static_cast<size_t>(at - startQueue_.begin()));
  }
}

void World::EraseQueued(size_t at) {
  // The shorter side moves: the entries before it up one place (the head follows), or those
  // after it down one.
  const auto begin = startQueue_.begin();
  if (at - startHead_ <= startQueue_.size() - 1 - at) {
    std::move_backward(begin + static_cast<std::ptrdiff_t>(startHead_),
                       begin + static_cast<std::ptrdiff_t>(at),
                       begin + static_cast<std::ptrdiff_t>(at + 1));
    startQueue_[startHead_++] = nullptr;
  } else {
    startQueue_.erase(begin + static_cast<std::ptrdiff_t>(at));
  }
}

void World::OnEnabledChanged(Component* c) {
  if (c->enabled_) {
    Activate(c);
  } else {
    Deactivate(c);
  }
}

void World::OnActiveChanged(GameObject* go) {
  GameObject* parent = go->parent();
  SwitchSubtree(go, parent ? parent->activeInHierarchy_ : true);
}

void World::Propagate(GameObject* go, bool parentActive) {
  bool now = parentActive && go->activeSelf_;
  if (now == go->activeInHierarchy_ || go->dying_) return;
  go->activeInHierarchy_ = now;
  if (SwitchComponents(go, now, 0)) WalkChildren(go, now);
}

void World::PropagateRest(GameObject* go, bool now, size_t first) {
  if (SwitchComponents(go, now, first)) WalkChildren(go, now);
}

void World::SwitchComponent(Component* c, bool now) {
  if (now) {
    if (EnablesQuietly(c)) {
      c->enableDelivered_ = true;
    } else {
      Activate(c);
    }
  } else {
    if (c->startedRoutine_) frame_.routines().StopAllOf(c->id());
    if (DisablesQuietly(c)) {
      c->enableDelivered_ = false;
    } else {
      Deactivate(c);
    }
  }
}

bool World::SwitchComponents(GameObject* go, bool now, size_t first) {
  for (size_t i = first; i < go->components_.size(); ++i) {
    SwitchComponent(go->components_[i].get(), now);
    if (go->activeInHierarchy_ != now) return false;  // a callback flipped it back
  }
  return true;
}

void World::PropagateChildren(GameObject* go, bool now) {
  WalkChildren(go, now);
}

void World::WalkChildren(GameObject* go, bool now) {
  const std::vector<Transform*>& children = go->transform_.children_;
  if (children.empty()) return;
  if (children.size() == 1) {
    // Nothing is read from the list after an only child's walk: it needs no snapshot. It is
    // still this object's child and this object is `now` (both read just above).
    GameObject* object = children.front()->owner_;
    if ((now && object->activeSelf_) == object->activeInHierarchy_) return;
    Propagate(object, now);
    return;
  }
  // A snapshot on the shared stack: a callback may reparent the children while they are walked.
  // Indices, not pointers: deeper levels may grow the stack.
  const size_t begin = propagateTop_;
  const size_t end = begin + children.size();
  if (propagateStack_.size() < end) propagateStack_.resize(end);
  for (size_t k = 0; k < children.size(); ++k) propagateStack_[begin + k] = children[k];
  propagateTop_ = end;
  struct Level {
    size_t& top;
    size_t begin;
    ~Level() { top = begin; }
  } level{propagateTop_, begin};
  for (size_t i = begin; i < end; ++i) {
    Transform* child = propagateStack_[i];
    if (child->parent_ != &go->transform_) continue;
    // The child's own first test, without the call: a child switched off itself stays off.
    GameObject* object = child->owner_;
    const bool active = go->activeInHierarchy_;
    const bool childNow = active && object->activeSelf_;
    if (childNow == object->activeInHierarchy_) continue;
    if (!object->transform_.children_.empty()) {
      Propagate(object, active);
      continue;
    }
    // Most children are leaves: Propagate's work on one, without the call.
    if (object->dying_) continue;
    object->activeInHierarchy_ = childNow;
    // A callback may have given it children.
    if (SwitchComponents(object, childNow, 0) && !object->transform_.children_.empty()) {
      PropagateChildren(object, childNow);
    }
  }
}

namespace {
void SetSceneRecursive(GameObject* go, Scene* scene, void (*set)(GameObject*, Scene*)) {
  set(go, scene);
  for (Transform* child : go->transform()->children()) {
    SetSceneRecursive(child->gameObject(), scene, set);
  }
}
}  // namespace

void World::OnParentChanged(GameObject* go, Scene* oldScene) {
  Transform* parent = go->transform_.parent_;
  Scene* target = parent ? parent->owner_->scene_ : (oldScene ? oldScene : active_.get());
  if (!parent) target->AddRoot(go);
  StalePlansFrom(parent);
  SetSceneRecursive(go, target, [](GameObject* g, Scene* s) { g->scene_ = s; });
  Propagate(go, parent ? parent->owner_->activeInHierarchy_ : true);
}

void World::MoveToKept(GameObject* go) {
  GameObject* root = go->transform_.root()->owner_;
  if (root->scene_ == kept_.get()) return;
  if (root->scene_) root->scene_->RemoveRoot(root);
  kept_->AddRoot(root);
  SetSceneRecursive(root, kept_.get(), [](GameObject* g, Scene* s) { g->scene_ = s; });
}

void World::BeginDeferAwake() {
  if (deferDepth_++ == 0) awakeMarks_.push_back(awakeQueue_.size());
}

void World::EndDeferAwake() {
  if (deferDepth_ <= 0 || --deferDepth_ > 0) return;
  size_t mark = awakeMarks_.empty() ? 0 : awakeMarks_.back();
  if (!awakeMarks_.empty()) awakeMarks_.pop_back();
  for (size_t i = mark; i < awakeQueue_.size(); ++i) {
    Component* c = awakeQueue_[i];
    if (!c) continue;
    awakeQueue_[i] = nullptr;
    c->awakeQueued_ = false;
    Activate(c);
  }
  awakeQueue_.resize(std::min(mark, awakeQueue_.size()));
}

void World::StartPass() {
  const int64_t frame = frame_.time().frameCount;
  // In the order the components were added. A Start may enable or destroy others: the walk goes
  // on after the last one it visited, so one enabled behind it waits for the next frame.
  uint64_t passed = 0;
  size_t i = startHead_;
  while (i < startQueue_.size()) {
    Component* c = startQueue_[i];
    if (c->createdFrame_ >= frame) {  // added this frame: starts on the next
      ++i;
      continue;
    }
    passed = c->attachOrder_;
    EraseQueued(i);
    c->startQueued_ = false;
    c->started_ = true;
    Guarded("Start", c->name(), [c] { c->Start(); });
    if (!c->dying_) {
      c->inUpdateList_ = true;
      if (c->runsUpdate_ || c->runsLateUpdate_) {
        Places& places = PlacesOf(c);
        if (c->runsUpdate_) {
          places.update = updates_.Append(c, c->enableDelivered_ && !c->updateIdle_);
        }
        if (c->runsLateUpdate_) {
          places.late = lateUpdates_.Append(c, c->enableDelivered_ && !c->lateUpdateIdle_);
        }
      }
    }
    i = static_cast<size_t>(
        std::upper_bound(startQueue_.begin() + static_cast<std::ptrdiff_t>(startHead_),
                         startQueue_.end(), passed,
                         [](uint64_t order, const Component* q) { return order < q->attachOrder_; }) -
        startQueue_.begin());
  }
  startQueue_.erase(startQueue_.begin(),
                    startQueue_.begin() + static_cast<std::ptrdiff_t>(startHead_));
  startHead_ = 0;
}

int32_t World::Listed::Append(Component* c) {
  items.push_back(c);
  return static_cast<int32_t>(items.size() - 1);
}

void World::Listed::Remove(int32_t index) {
  items[static_cast<size_t>(index)] = nullptr;
  const auto at = static_cast<size_t>(index);
  if (holes++ == 0 || at < firstHole) firstHole = at;
}

int32_t World::PassList::Append(Component* c, bool runs) {
  const int32_t index = Listed::Append(c);
  if (running.size() * 64 < items.size()) running.push_back(0);
  SetRunning(index, runs);
  return index;
}

void World::PassList::SetRunning(int32_t index, bool runs) {
  const uint64_t bit = uint64_t{1} << (index & 63);
  uint64_t& word = running[static_cast<size_t>(index) >> 6];
  word = runs ? word | bit : word & ~bit;
}

void World::PassList::Remove(int32_t index) {
  Listed::Remove(index);
  SetRunning(index, false);
}

void World::SetRunning(const Component* c, bool runs) {
  const size_t slot = c->id().index();
  if (slot >= places_.size()) return;
  const Places& places = places_[slot];
  if (places.update >= 0) updates_.SetRunning(places.update, runs && !c->updateIdle_);
  if (places.late >= 0) lateUpdates_.SetRunning(places.late, runs && !c->lateUpdateIdle_);
}

void World::SetIdle(Component* c, bool late, bool idle) {
  (late ? c->lateUpdateIdle_ : c->updateIdle_) = idle;
  // A switched-off or unstarted one has its bit set, or not, as it runs again.
  if (!c->enableDelivered_ || c->dying_) return;
  const size_t slot = c->id().index();
  if (slot >= places_.size()) return;
  const int32_t at = late ? places_[slot].late : places_[slot].update;
  if (at >= 0) (late ? lateUpdates_ : updates_).SetRunning(at, !idle);
}

World::Places& World::PlacesOf(const Component* c) {
  const size_t slot = c->id().index();
  if (slot >= places_.size()) places_.resize(slot + 1);
  return places_[slot];
}

void World::UpdatePass() {
  RunPass<false>(updates_);
}

void World::LateUpdatePass() {
  RunPass<true>(lateUpdates_);
}

template <bool kLate>
void World::RunPass(const PassList& list) {
  // Components started during the pass wait for the next one. Whether one runs is read when the
  // walk reaches it, so a call that switches others on or off is seen.
  const size_t count = list.items.size();
  size_t i = 0;
  Component* current = nullptr;
  // One guard around the loop rather than one per call: most frames call hundreds and throw
  // nothing. A throw is logged and the walk goes on after the component that threw. The call
  // is named, not taken through a member pointer: this loop runs for every component a frame.
  while (i < count) {
    try {
      while (i < count) {
        const size_t word = i >> 6;
        const uint64_t bits = list.running[word] & (~uint64_t{0} << (i & 63));
        if (bits == 0) {
          i = (word + 1) << 6;
          continue;
        }
        i = (word << 6) | static_cast<size_t>(std::countr_zero(bits));
        if (i >= count) break;
        current = list.items[i];
        ++i;
        // The components stand apart on the heap and each call waits for its object: ask for the
        // one after next while this one runs (a hole or a resting one is a wasted hint, no more).
        if (i + 1 < count) __builtin_prefetch(list.items[i + 1]);
        if constexpr (kLate) {
          current->LateUpdate();
        } else {
          current->Update();
        }
      }
      break;
    } catch (const std::exception& e) {
      const char* where = kLate ? "LateUpdate" : "Update";
      LogError("Engine", std::string(where) + " of '" + current->name() + "' threw: " + e.what());
    } catch (...) {
      const char* where = kLate ? "LateUpdate" : "Update";
      LogError("Engine", std::string(where) + " of '" + current->name() + "' threw");
    }
  }
}

void World::Pack(Listed& list, int32_t Places::*place, PassList* pass, bool Component::*idle) {
  if (list.holes == 0) return;
  // Only what stands behind the first hole moves: the short-lived components that die most
  // are the last ones added or started.
  const size_t from = list.firstHole;
  size_t kept = from;
  for (size_t i = from; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (c == nullptr) continue;
    places_[c->id().index()].*place = static_cast<int32_t>(kept);
    list.items[kept++] = c;
  }
  if (pass != nullptr) {
    // The bits of the moved ones follow them; those past the end are clear.
    for (size_t i = from; i < list.items.size(); ++i) {
      const Component* c = i < kept ? list.items[i] : nullptr;
      const bool idled = c != nullptr && idle != nullptr && c->*idle;
      pass->SetRunning(static_cast<int32_t>(i),
                       c != nullptr && c->enableDelivered_ && !c->dying_ && !idled);
    }
    pass->running.resize((kept + 63) / 64);
  }
  list.items.resize(kept);
  list.holes = 0;
}

void World::PackLists() {
  // The pass lists are walked every frame, so they are packed every frame; the list of all is
  // walked only by the broadcasts, so it waits until half of it is holes (each pack's walk is
  // then paid for by as many destructions).
  if (all_.holes * 2 >= all_.items.size()) Pack(all_, &Places::all);
  Pack(updates_, &Places::update, &updates_, &Component::updateIdle_);
  Pack(lateUpdates_, &Places::late, &lateUpdates_, &Component::lateUpdateIdle_);
}

void World::EndOfFramePass() {
  ProcessDestroyQueue();
  AdvanceLoads();
  PackLists();
}

void World::RequestDestroy(Object* object, float delay) {
  ObjectId id = object->id();
  if (delay > 0) {
    frame_.timers().Schedule({}, {}, {.delay = delay}, [id] {
      if (Object* o = Object::Find(id)) {
        if (World* w = World::Current()) w->RequestDestroy(o, 0);
      }
    });
    return;
  }
  if (object->kind() == Object::Kind::GameObject) {
    auto* go = static_cast<GameObject*>(object);
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (object->kind() == Object::Kind::Component) {
    auto* c = static_cast<Component*>(object);
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
  } else {
    return;
  }
  destroyQueue_.push_back(id);
}

void World::DestroyImmediate(Object* object) {
  // A destruction inside another one's OnDisable or OnDestroy would free objects the outer one
  // still walks: it waits for the end of the frame instead.
  if (destroyDepth_ > 0) {
    RequestDestroy(object, 0);
    return;
  }
  std::vector<GameObject*> roots;
  std::vector<Component*> loose;
  if (object->kind() == Object::Kind::GameObject) {
    roots.push_back(static_cast<GameObject*>(object));
  } else if (object->kind() == Object::Kind::Component) {
    loose.push_back(static_cast<Component*>(object));
  }
  DestroyObjects(roots, loose);
}

void World::ProcessDestroyQueue() {
  std::vector<ObjectId>& batch = destroyBatch_;
  std::vector<GameObject*>& roots = destroyRoots_;
  std::vector<Component*>& loose = destroyLoose_;
  while (!destroyQueue_.empty()) {
    batch.swap(destroyQueue_);
    destroyQueue_.clear();
    roots.clear();
    loose.clear();
    for (ObjectId id : batch) {
      Object* o = Object::Find(id);
      if (!o) continue;
      if (o->kind() == Object::Kind::GameObject) {
        roots.push_back(static_cast<GameObject*>(o));
      } else if (o->kind() == Object::Kind::Component) {
        loose.push_back(static_cast<Component*>(o));
      }
    }
    batch.clear();
    DestroyObjects(roots, loose);
  }
  roots.clear();
  loose.clear();
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform_.children_) CollectSubtree(child->owner_, out);
}

void World::DestroyObjects(std::vector<GameObject*>& roots, std::vector<Component*>& loose) {
  ++destroyDepth_;
  DestroyBatch(roots, loose);
  --destroyDepth_;
}

void World::DestroyBatch(std::vector<GameObject*>& roots, std::vector<Component*>& loose) {
  // Called inside DestroyObjects, so the depth is at least 1.
  const size_t depth = static_cast<size_t>(std::max(destroyDepth_, 1));
  while (destroyScratch_.size() < depth) destroyScratch_.emplace_back();
  DestroyScratch& scratch = destroyScratch_[depth - 1];
  std::vector<GameObject*>& tops = scratch.tops;
  std::vector<GameObject*>& objects = scratch.objects;
  std::vector<Component*>& comps = scratch.comps;
  std::vector<Component*>& looseLive = scratch.looseLive;  // components leaving objects that stay
  tops.clear();
  objects.clear();
  comps.clear();
  looseLive.clear();
  // Roots inside another root's subtree are covered by it.
  for (GameObject* go : roots) {
    if (go->dying_) continue;
    bool covered = false;
    for (GameObject* other : roots) {
      if (other != go && go->transform_.IsChildOf(&other->transform_)) covered = true;
    }
    if (!covered) tops.push_back(go);
  }
  for (GameObject* go : tops) CollectSubtree(go, objects);
  // A walk over a plan in or above the dying tree sees it when the callback that destroys
  // returns: the plans from the parent up, and those inside one by one (a sealed top would stop
  // the walk up at itself).
  for (GameObject* go : tops) StalePlansFrom(go->transform_.parent_);
  for (GameObject* go : objects) {
    go->dying_ = true;
    MarkPlanStale(go);
  }
  const uint64_t plansBefore = PlansMade();
  for (GameObject* go : objects) {
    for (auto& c : go->components_) comps.push_back(c.get());
  }
  for (Component* c : loose) {
    if (c->dying_ || c->gameObject_->dying_) continue;
    if (std::find(looseLive.begin(), looseLive.end(), c) != looseLive.end()) continue;
    looseLive.push_back(c);
    StalePlansFrom(&c->gameObject_->transform_);
    comps.push_back(c);
  }
  for (Component* c : comps) {
    if (c->startedRoutine_) frame_.routines().StopAllOf(c->id());
    Deactivate(c);
  }
  // Every OnDestroy still sees the whole dying tree: nothing is marked gone until all ran.
  for (Component* c : comps) {
    if (c->awoken_ && !c->dying_ && !c->destroyNotified_) {
      c->destroyNotified_ = true;
      Guarded("OnDestroy", c->name(), [c] { c->OnDestroy(); });
    }
  }
  // A dying component is found by no search: it leaves its type's live list now.
  for (Component* c : comps) {
    c->dying_ = true;
    detail::RemoveLiveComponent(c);
  }
  // Callbacks may have added objects or components under the dying tree.
  objects.clear();
  for (GameObject* go : tops) CollectSubtree(go, objects);
  for (GameObject* go : objects) {
    go->dying_ = true;
    for (auto& c : go->components_) {
      c->dying_ = true;
      detail::RemoveLiveComponent(c.get());
    }
  }
  for (Component* c : comps) Forget(c);
  for (GameObject* go : objects) {
    for (auto& c : go->components_) Forget(c.get());
  }
  ForgetDying();
  // A plan made by a callback above the dying tree still lists what goes now.
  const bool replanned = PlansMade() != plansBefore;
  for (GameObject* go : tops) {
    if (Transform* p = go->transform_.parent_) {
      p->owner_->EraseChild(&go->transform_);
      if (replanned) StalePlansFrom(p);
    } else if (go->scene_) {
      go->scene_->RemoveRoot(go);
    }
    delete go;
  }
  for (Component* c : looseLive) {
    GameObject* go = c->gameObject_;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == go->components_.end()) continue;
    go->Forget(c);
    if (c->laidOut_) go->AddLaidOutBelow(-1);
    go->components_.erase(it);
    if (replanned) StalePlansFrom(&go->transform_);
  }
  tops.clear();  // no pointer to a freed object stays behind
  objects.clear();
  comps.clear();
  looseLive.clear();
}

void World::Forget(Component* c) {
  const size_t slot = c->id().index();
  if (slot < places_.size()) {
    Places& places = places_[slot];
    if (places.all >= 0) all_.Remove(places.all);
    if (places.update >= 0) updates_.Remove(places.update);
    if (places.late >= 0) lateUpdates_.Remove(places.late);
    places = {};
  }
  sweepAwake_ = sweepAwake_ || c->awakeQueued_;
  sweepStart_ = sweepStart_ || c->startQueued_;
  sweepSelectables_ = sweepSelectables_ || c->selectableIndex_ >= 0;
}

void World::ForgetDying() {
  // Dying components were disabled first, which took most of them off these already: only
  // those added under the dying tree by its callbacks can be left.
  if (sweepAwake_) {
    for (Component*& c : awakeQueue_) {
      if (c && c->dying_) c = nullptr;
    }
  }
  if (sweepStart_) {
    const auto head = startQueue_.begin() + static_cast<std::ptrdiff_t>(startHead_);
    const auto dying = [](const Component* c) { return c->dying_; };
    startQueue_.erase(std::remove_if(head, startQueue_.end(), dying), startQueue_.end());
  }
  if (sweepSelectables_) {
    for (size_t i = 0; i < selectables_.size();) {
      if (selectables_[i]->dying_) {
        RemoveSelectable(selectables_[i]);
      } else {
        ++i;
      }
    }
  }
  sweepAwake_ = sweepStart_ = sweepSelectables_ = false;
}

void World::BroadcastPause(bool paused) {
  size_t count = all_.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = all_.items[i];
    if (c && c->awoken_ && !c->dying_)
      Guarded("OnApplicationPause", c->name(), [c, paused] { c->OnApplicationPause(paused); });
  }
}

void World::BroadcastQuit() {
  size_t count = all_.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = all_.items[i];
    if (c && c->awoken_ && !c->dying_)
      Guarded("OnApplicationQuit", c->name(), [c] { c->OnApplicationQuit(); });
  }
}

void World::DestroyEverything() {
  destroyQueue_.clear();
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<GameObject*> roots = active_->roots_;
    roots.insert(roots.end(), kept_->roots_.begin(), kept_->roots_.end());
    if (roots.empty()) break;
    std::vector<Component*> none;
    DestroyObjects(roots, none);
  }
  for (auto* list : {&startQueue_, &awakeQueue_, &selectables_}) list->clear();
  startHead_ = 0;
  // Emptied in place: a pass that a callback got here from walks on through holes.
  for (Listed* list : {static_cast<Listed*>(&all_), static_cast<Listed*>(&updates_),
                       static_cast<Listed*>(&lateUpdates_)}) {
    std::fill(list->items.begin(), list->items.end(), nullptr);
    list->holes = list->items.size();
    list->firstHole = 0;
  }
  for (PassList* list : {&updates_, &lateUpdates_}) {
    std::fill(list->running.begin(), list->running.end(), 0);
  }
  places_.clear();
}

bool World::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async) {
  if (!SceneManager::FindBuilder(name)) return false;
  if (!async) std::erase_if(loads_, [](const PendingLoad& p) { return !p.async; });
  loads_.push_back({name, std::move(async)});
  return true;
}

void World::AdvanceLoads() {
  if (loads_.empty()) return;
  std::vector<PendingLoad> loads;
  loads.swap(loads_);
  int frames = std::max(1, AsyncLoadFrames());
  for (auto& load : loads) {
    if (!load.async) {
      SwitchScene(load.name);
      continue;
    }
    AsyncOperation& op = *load.async;
    op.framesLoaded_ = std::min(op.framesLoaded_ + 1, frames);
    op.progress_ = 0.9f * static_cast<float>(op.framesLoaded_) / static_cast<float>(frames);
    if (op.framesLoaded_ < frames || !op.allowSceneActivation) {
      loads_.push_back(std::move(load));
      continue;
    }
    SwitchScene(load.name);
    op.progress_ = 1.0f;
    op.done_ = true;
    op.completed.Invoke();
  }
}

void World::SwitchScene(const std::string& name) {
  const SceneBuilder* builder = SceneManager::FindBuilder(name);
  if (!builder) return;
  SceneBuilder build = *builder;  // a builder may register scenes
  for (int pass = 0; pass < 8 && !active_->roots_.empty(); ++pass) {
    std::vector<GameObject*> roots = active_->roots_;
    std::vector<Component*> none;
    DestroyObjects(roots, none);
  }
  active_ = std::make_unique<Scene>(name);
  {
    DeferAwakeScope scope;
    build(*active_);
  }
  SceneManager::sceneLoaded().Invoke(*active_);
}

}  // namespace platform
