#pragma once
// Internal to the engine: the object lifecycle bookkeeping behind GameObject, Component and
// SceneManager. Game code uses those classes instead.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace platform {

class AsyncOperation;
class Component;
class FrameServices;
class GameObject;
class Transform;
namespace detail {
struct ActivationPlan;
}

class World {
 public:
  explicit World(FrameServices& frame);
  ~World();

  static World* Current();

  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }

  GameObject* CreateObject(std::string name, GameObject* parent);
  void OnAttached(Component* component);
  void OnActiveChanged(GameObject* go);
  void OnParentChanged(GameObject* go, Scene* oldScene);
  void OnEnabledChanged(Component* component);
  // Component::SetUpdateIdle and SetLateUpdateIdle: the flag, and the component's bit in the
  // pass list while it runs.
  void SetIdle(Component* component, bool late, bool idle);
  void MoveToKept(GameObject* go);
  // The subtree under t changed (children or components): the plans of t and of every object
  // above it are made again on their next switch.
  static void StalePlansFrom(const Transform* t);
  static void MarkPlanStale(const GameObject* go);
  // As the object goes: its plan is freed (after the walk over it, when one is running).
  static void ReleasePlan(const GameObject* go);
  // How many plans have been made so far.
  static uint64_t PlansMade();

  void RequestDestroy(Object* object, float delay);
  void DestroyImmediate(Object* object);

  void BeginDeferAwake();
  void EndDeferAwake();

  // Frame passes.
  void StartPass();
  void UpdatePass();
  void LateUpdatePass();
  void EndOfFramePass();

  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void DestroyEverything();

  bool RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async);

  // The widgets whose OnEnable ran and OnDisable has not, in no particular order; kept as they
  // are enabled, disabled and destroyed, so pointer input walks no tree.
  const std::vector<Component*>& enabledSelectables() const { return selectables_; }
  // Components waiting for their Start (enabled, not started yet).
  size_t startQueueSize() const { return startQueue_.size() - startHead_; }

 private:
  void Activate(Component* c);
  void Deactivate(Component* c);
  void QueueStart(Component* c);
  void UnqueueStart(Component* c);
  // Takes the queue's entry at `at` out, keeping the order of the rest.
  void EraseQueued(size_t at);
  // Inline: a planned switch of a list's rows adds and removes hundreds of buttons.
  inline void AddSelectable(Component* c);
  inline void RemoveSelectable(Component* c);
  void Propagate(GameObject* go, bool parentActive);
  // Propagate past setting the object's flag: its components from the first'th on, then its
  // children.
  void PropagateRest(GameObject* go, bool now, size_t first);
  // Propagate from a switch, through the object's plan (ActivationPlan.cpp) once it has one.
  void SwitchSubtree(GameObject* go, bool parentActive);
  // Awoken, started, and nothing but its flag to set when switched (the plan's quiet ones).
  static bool SwitchesQuietly(const Component* c);
  // Awoken, started, and nothing but its flag to set and its place among the widgets taking
  // input (the plan's pressable ones).
  static bool SwitchesPressably(const Component* c);
  void AddPlanNode(detail::ActivationPlan& plan, GameObject* go, uint32_t parent, bool root);
  // Moves a big subtree's nodes out to its own plan and seals it (ActivationPlan.h).
  static void SealPlanNode(detail::ActivationPlan& plan, uint32_t index);
  enum class PlannedStep { Descend, SkipChildren, Changed };
  PlannedStep SwitchPlannedObject(detail::ActivationPlan& plan, uint32_t index, bool now,
                                  size_t& next);
  void WalkPlan(detail::ActivationPlan& plan, bool now);
  // `next` is kObjectDone when the object's components and children were all switched.
  static constexpr size_t kObjectDone = SIZE_MAX;
  void ResumeAfterChange(const detail::ActivationPlan& plan, uint32_t index, bool now,
                         size_t next);
  // One component's switch in a walk: the quiet flag set, or the full Activate or Deactivate.
  void SwitchComponent(Component* c, bool now);
  // Propagate's two halves: the object's components from the first'th on (false when a callback
  // turned the object back), and its children. Inlined into Propagate; PropagateChildren is the
  // walk out of line.
  [[gnu::always_inline]] inline bool SwitchComponents(GameObject* go, bool now, size_t first);
  [[gnu::always_inline]] inline void WalkChildren(GameObject* go, bool now);
  void PropagateChildren(GameObject* go, bool now);
  // A switched subtree mostly holds plain components awoken and started before: Activate and
  // Deactivate would only set their flag, which Propagate then does without the call. A
  // component it is unsure of gets the call, which has the same effect.
  static bool EnablesQuietly(const Component* c);
  static bool DisablesQuietly(const Component* c);
  // Components in the order they were added (all_) or started (the pass lists), null once
  // destroyed until the list is packed; how many such holes it has, and where the first is.
  struct Listed {
    std::vector<Component*> items;
    size_t holes = 0;
    size_t firstHole = 0;
    int32_t Append(Component* c);
    void Remove(int32_t index);
  };
  // A pass list also keeps a bit for each component that is set while it runs (enabled, active,
  // alive and not idle in that pass): a pass steps over the others sixty-four at a time.
  struct PassList : Listed {
    std::vector<uint64_t> running;
    int32_t Append(Component* c, bool runs);
    void SetRunning(int32_t index, bool runs);
    void Remove(int32_t index);
  };
  // Where a component stands in the lists above, by its object's slot; -1 where it is not. A
  // dying component leaves them all at once (no walk of the lists), so a reused slot starts
  // clean.
  struct Places {
    int32_t all = -1;
    int32_t update = -1;
    int32_t late = -1;
  };
  Places& PlacesOf(const Component* c);
  // For a started component of the pass lists, as it is switched on or off.
  void SetRunning(const Component* c, bool runs);
  template <bool kLate>
  void RunPass(const PassList& list);
  void Pack(Listed& list, int32_t Places::*place, PassList* pass = nullptr,
            bool Component::*idle = nullptr);
  void PackLists();
  // The children being walked at every depth of Propagate, one level after the other (each
  // level a snapshot: a callback may reparent them), kept so that turning a pooled object on or
  // off allocates nothing once it has grown.
  std::vector<Transform*> propagateStack_;
  size_t propagateTop_ = 0;  // the levels in use; the stack past it is spare room
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  void DestroyObjects(std::vector<GameObject*>& roots, std::vector<Component*>& loose);
  void DestroyBatch(std::vector<GameObject*>& roots, std::vector<Component*>& loose);
  void ProcessDestroyQueue();
  // Takes a dying component out of the lists and says which queues still hold it.
  void Forget(Component* c);
  void ForgetDying();
  void AdvanceLoads();
  void SwitchScene(const std::string& name);

  FrameServices& frame_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  Listed all_;
  std::vector<Places> places_;
  // Enabled components not started yet, in the order they were added (never null), from
  // startHead_ on. The start pass takes them from the front: the slots it leaves before the
  // head are dropped once at its end rather than the queue shifting at each start.
  std::vector<Component*> startQueue_;
  size_t startHead_ = 0;
  uint64_t attachCount_ = 0;
  // Started components that have an Update, and those that have a LateUpdate.
  PassList updates_;
  PassList lateUpdates_;
  std::vector<Component*> selectables_;
  std::vector<Component*> awakeQueue_;
  std::vector<ObjectId> destroyQueue_;
  // The end of frame's destructions work in kept lists, so that destroying objects every frame
  // allocates nothing once they have grown: the queue's batch and what it resolves to, and one
  // set of working lists per depth of DestroyBatch (a deque: a deeper set may be added while an
  // outer one is in use).
  std::vector<ObjectId> destroyBatch_;
  std::vector<GameObject*> destroyRoots_;
  std::vector<Component*> destroyLoose_;
  struct DestroyScratch {
    std::vector<GameObject*> tops;
    std::vector<GameObject*> objects;
    std::vector<Component*> comps;
    std::vector<Component*> looseLive;
  };
  std::deque<DestroyScratch> destroyScratch_;
  int deferDepth_ = 0;
  int destroyDepth_ = 0;  // DestroyObjects calls in progress
  // Where each outermost defer scope's entries begin in awakeQueue_: a scope opened by an Awake
  // while an earlier scope is being flushed wakes only its own objects.
  std::vector<size_t> awakeMarks_;
  // Set by Forget when a dying component is still in one of these; ForgetDying sweeps them.
  bool sweepAwake_ = false;
  bool sweepStart_ = false;
  bool sweepSelectables_ = false;

  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> async;  // null: an immediate load
  };
  std::vector<PendingLoad> loads_;
};

inline void World::AddSelectable(Component* c) {
  if (c->selectableIndex_ >= 0) return;
  c->selectableIndex_ = static_cast<int>(selectables_.size());
  selectables_.push_back(c);
}

inline void World::RemoveSelectable(Component* c) {
  const int index = c->selectableIndex_;
  if (index < 0) return;
  c->selectableIndex_ = -1;
  Component* last = selectables_.back();
  selectables_[index] = last;
  last->selectableIndex_ = index;
  if (last == c) c->selectableIndex_ = -1;
  selectables_.pop_back();
}

}  // namespace platform
