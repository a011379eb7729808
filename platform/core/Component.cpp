/*
 * Keeps the lists of live components by type, and carries out the Component calls that need the
 * running engine: enable and idle changes go to the World, timers and routines to the engine's
 * services under the component's id. With no engine, calls that start something log an error and
 * do nothing else, while cancels do nothing and queries answer false. Two flags, set at the first
 * timer and the first routine, spare a component that never used them the work of cancelling
 * everything.
 */
#include "platform/core/Component.h"

#include "platform/core/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/World.h"

namespace platform {
namespace detail {
namespace {
int g_lastComponentTypeId = 0;
int64_t g_kindResolutions = 0;
// Moves on when a type gains its first live component or loses its last, not when a list merely
// grows or shrinks.
uint64_t g_liveTypesGeneration = 1;
// For a type with live components, ids[placeInIds[type]] is that type, and each component's
// liveIndex_ is its place in its type's list. Both let a removal go straight to its entry without
// a search.
struct LiveLists {
  std::vector<std::vector<Component*>> perType;  // by type id
  std::vector<int32_t> placeInIds;               // by type id, -1 when none lives
  std::vector<int> ids;                          // the ids with any, in no order
};
// Never destroyed: components of static lifetime may go after it.
LiveLists& Live() {
  static LiveLists* live = new LiveLists;
  return *live;
}
}  // namespace

void AddLiveComponent(Component* c) {
  // NewComponentTypeId hands out ids from 1, so 0 or less is no type. A component already listed
  // keeps its place.
  if (c->typeId_ <= 0 || c->liveIndex_ >= 0) return;
  LiveLists& live = Live();
  const size_t id = static_cast<size_t>(c->typeId_);
  if (live.perType.size() <= id) {
    live.perType.resize(id + 1);
    live.placeInIds.resize(id + 1, -1);
  }
  std::vector<Component*>& list = live.perType[id];
  if (list.empty()) {
    live.placeInIds[id] = static_cast<int32_t>(live.ids.size());
    live.ids.push_back(c->typeId_);
    ++g_liveTypesGeneration;
  }
  c->liveIndex_ = static_cast<int32_t>(list.size());
  list.push_back(c);
}

void RemoveLiveComponent(Component* c) {
  if (c->liveIndex_ < 0) return;
  LiveLists& live = Live();
  const size_t id = static_cast<size_t>(c->typeId_);
  std::vector<Component*>& list = live.perType[id];
  // The last entry fills the gap: taking B out of [A, B, C] leaves [A, C], with C's index now 1.
  // The list's order is therefore not stable.
  Component* moved = list.back();
  list[c->liveIndex_] = moved;
  moved->liveIndex_ = c->liveIndex_;
  list.pop_back();
  // Must follow the move: if c was itself the last entry, its index has just been written back.
  c->liveIndex_ = -1;
  if (list.empty()) {
    // The type's last component is gone, so its id leaves by the same swap. Its place is set to -1
    // last, because the id may have been swapped with itself.
    const int32_t place = live.placeInIds[id];
    const int last = live.ids.back();
    live.ids[place] = last;
    live.placeInIds[last] = place;
    live.ids.pop_back();
    live.placeInIds[id] = -1;
    ++g_liveTypesGeneration;
  }
}

const std::vector<int>& LiveComponentTypeIds() {
  return Live().ids;
}

// The index is not checked: pass an id from LiveComponentTypeIds. Don't hold the reference while
// components are added, as a higher type id can regrow the outer vector.
const std::vector<Component*>& LiveComponentsOfType(int typeId) {
  return Live().perType[static_cast<size_t>(typeId)];
}

uint64_t LiveTypesGeneration() {
  return g_liveTypesGeneration;
}

int NewComponentTypeId() {
  return ++g_lastComponentTypeId;
}

int64_t KindResolutions() {
  return g_kindResolutions;
}

void CountKindResolution() {
  ++g_kindResolutions;
}
}  // namespace detail

namespace {
FrameServices* RunningEngine(const char* what) {
  FrameServices* engine = FrameServices::Current();
  if (!engine) LogError("Component", std::string(what) + ": no engine is running");
  return engine;
}
}  // namespace

Component::~Component() {
  detail::RemoveLiveComponent(this);
  if (FrameServices* engine = FrameServices::Current()) {
    // The engine holds timers and routines by id, so they would otherwise outlive their component.
    if (scheduledTimer_) engine->timers().CancelAllOf(id());
    if (startedRoutine_) engine->routines().StopAllOf(id());
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the World is told, so isActiveAndEnabled() already gives the new answer during
  // that call.
  enabled_ = enabled;
  if (World* world = World::Current()) world->OnEnabledChanged(this);
}

void Component::SetUpdateIdle(bool idle) {
  if (updateIdle_ == idle) return;
  if (World* world = World::Current()) {
    // The second argument picks the call: false for Update, true for LateUpdate. The flag is set
    // directly only when there is no World.
    world->SetIdle(this, false, idle);
  } else {
    updateIdle_ = idle;
  }
}

void Component::SetLateUpdateIdle(bool idle) {
  if (lateUpdateIdle_ == idle) return;
  if (World* world = World::Current()) {
    world->SetIdle(this, true, idle);
  } else {
    lateUpdateIdle_ = idle;
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> callback) {
  if (FrameServices* engine = RunningEngine("Invoke")) {
    // Says that a timer was once scheduled, not that one is pending: cancelling does not clear it.
    scheduledTimer_ = true;
    engine->timers().Schedule(id(), name, {.delay = delay}, std::move(callback));
  }
}

void Component::InvokeRepeating(std::string_view name, float delay, float interval,
                                std::function<void()> callback) {
  if (FrameServices* engine = RunningEngine("InvokeRepeating")) {
    TimerOptions options{.delay = delay, .interval = interval, .repeat = true};
    scheduledTimer_ = true;
    engine->timers().Schedule(id(), name, options, std::move(callback));
  }
}

void Component::CancelInvoke(std::string_view name) {
  if (FrameServices* engine = FrameServices::Current()) engine->timers().Cancel(id(), name);
}

void Component::CancelInvoke() {
  if (!scheduledTimer_) return;
  if (FrameServices* engine = FrameServices::Current()) engine->timers().CancelAllOf(id());
}

bool Component::IsInvoking(std::string_view name) const {
  FrameServices* engine = FrameServices::Current();
  return engine && engine->timers().IsScheduled(id(), name);
}

bool Component::IsInvoking() const {
  FrameServices* engine = FrameServices::Current();
  return engine && engine->timers().HasAnyOf(id());
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return StartRoutine(std::string_view{}, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view tag, Routine routine) {
  FrameServices* engine = RunningEngine("StartRoutine");
  if (!engine) return {};
  // Only the object has to be active. A component that is itself disabled can still start a
  // routine.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    LogWarning("Routine", "routine not started: '" + name() + "' is inactive");
    return {};
  }
  if (!startedRoutine_) {
    startedRoutine_ = true;
    // Its routines now stop with its object: the plans above that left it out list it again.
    World::StalePlansFrom(transform_);
  }
  return engine->routines().Start(std::move(routine), id(), tag);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (FrameServices* engine = FrameServices::Current()) engine->routines().Stop(handle);
}

void Component::StopOwnRoutinesWithTag(std::string_view tag) {
  if (FrameServices* engine = FrameServices::Current()) engine->routines().StopTag(id(), tag);
}

// Reaches the routines of every owner, where StopOwnRoutinesWithTag keeps to this component's id.
void Component::StopAllRoutinesWithTag(std::string_view tag) {
  if (FrameServices* engine = FrameServices::Current()) engine->routines().StopTagEverywhere(tag);
}

void Component::StopAllRoutines() {
  if (!startedRoutine_) return;
  if (FrameServices* engine = FrameServices::Current()) engine->routines().StopAllOf(id());
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  FrameServices* engine = FrameServices::Current();
  return engine && engine->routines().IsRunning(handle);
}

bool Component::IsOwnRoutineWithTagRunning(std::string_view tag) const {
  FrameServices* engine = FrameServices::Current();
  return engine && engine->routines().IsTagRunning(id(), tag);
}

bool Component::IsAnyRoutineWithTagRunning(std::string_view tag) const {
  FrameServices* engine = FrameServices::Current();
  return engine && engine->routines().IsTagRunningAnywhere(tag);
}

}  // namespace platform
