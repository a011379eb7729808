#pragma once
// Base of everything attached to a GameObject. Lifecycle, in order:
//   Awake      once, when the object is first active in the hierarchy (immediately on
//              AddComponent to an active object, or when the DeferAwakeScope around a scene
//              build or a template factory ends)
//   OnEnable   after Awake, and whenever the component becomes enabled and active again
//   Start      once, before the first Update it takes part in; a component added during frame
//              N starts on frame N+1 at the earliest
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable  when it stops being enabled and active (also before OnDestroy)
//   OnDestroy  at the end of the frame in which Destroy was asked (of the next frame when
//              asked between frames), if Awake had run
//   OnApplicationPause(bool), OnApplicationQuit   to every awoken component
// Routines of a component stop when its object becomes inactive and when it is destroyed; its
// timed calls keep running while it is inactive and die with it.
#include <climits>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component;

namespace detail {
// Ids of component types, handed out once per type on first use; 0 is no type.
int NewComponentTypeId();
template <typename T>
int ComponentTypeId() {
  static const int id = NewComponentTypeId();
  return id;
}
// Per looked-up type T: for each concrete type id, the offset from an object's Component part
// to its T part, kNotKind when it is no T, kKindUnknown until first asked.
inline constexpr int32_t kKindUnknown = INT32_MIN;
inline constexpr int32_t kNotKind = INT32_MIN + 1;
template <typename T>
struct KindRow {
  static inline std::vector<int32_t> offsets;
};
// The live components of each concrete type id, and the ids that have any: a search for a type
// of which none or one lives ends without walking the scenes.
void AddLiveComponent(Component* c);
void RemoveLiveComponent(Component* c);
const std::vector<int>& LiveComponentTypeIds();
const std::vector<Component*>& LiveComponentsOfType(int typeId);
// Moves whenever a type gains its first live component or loses its last: until it moves, the
// live types that are a T stay the same ones.
uint64_t LiveTypesGeneration();
// Per looked-up type T: the live type ids that are a T, as of a generation (0: never worked out).
template <typename T>
struct LiveKinds {
  static inline uint64_t generation = 0;
  static inline std::vector<int> ids;
};
// How many (concrete type, looked-up type) pairs were worked out with the language's cast: each
// pair once, never again (tests read it to see that frames cast nothing).
int64_t KindResolutions();
void CountKindResolution();
}  // namespace detail

// The component as a T (or something derived from it), or null. Reads the table filled when
// the pair was first asked, so lookups cost an index and no type-name compare.
template <typename T>
T* ComponentAs(Component* c);

class Component : public Object {
 public:
  Component() : Object(Kind::Component) {}
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  // Kept beside the object: scripts ask for it many times a frame.
  Transform* transform() const { return transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyPending() const { return destroyPending_; }
  // True once its OnDestroy has begun: it still reads as alive to the rest of its dying tree,
  // but lookups of live objects (singletons, the instance registry) pass it by.
  bool IsBeingDestroyed() const { return destroyNotified_ || dying_; }
  // Set by the drawable base, so the renderer finds what to draw without a cast per component.
  bool isDrawable() const { return drawable_; }
  // Set by the widget base: the engine keeps the enabled ones in a list for pointer input.
  bool isSelectable() const { return selectable_; }
  // The id of the type it was added as (AddComponent<T>); 0 for one made outside an object.
  int typeId() const { return typeId_; }
  // Whether its Update (LateUpdate) rests: see SetUpdateIdle.
  bool updateIdle() const { return updateIdle_; }
  bool lateUpdateIdle() const { return lateUpdateIdle_; }

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // Timed calls in scaled time. The same name again replaces the pending call.
  void Invoke(std::string_view name, float delay, std::function<void()> callback);
  void InvokeRepeating(std::string_view name, float delay, float interval,
                       std::function<void()> callback);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Routines owned by this component. Starting with a tag replaces the pending routine with that
  // tag on this component. Starting on an inactive object logs a warning and returns none.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view tag, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;
  // A tag's routines on this component only.
  void StopOwnRoutinesWithTag(std::string_view tag);
  bool IsOwnRoutineWithTagRunning(std::string_view tag) const;
  // A tag's routines whoever owns them (icons sharing a pulse tag stop together).
  void StopAllRoutinesWithTag(std::string_view tag);
  bool IsAnyRoutineWithTagRunning(std::string_view tag) const;

 protected:
  // An Update with nothing to do until something changes: the frame's update pass steps over
  // the component, which keeps its place there, until it is woken (false) again. Likewise for
  // LateUpdate. Whether it is enabled does not change, nor does switching it wake it.
  void SetUpdateIdle(bool idle);
  void SetLateUpdateIdle(bool idle);

  void MarkDrawable() { drawable_ = true; }
  void MarkSelectable() {
    selectable_ = true;
    plain_ = false;
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  template <typename T>
  friend T* ComponentAs(Component* c);

  // Whether T keeps the base's empty Update (or LateUpdate): such components stay out of the
  // frame's update lists. An override the engine cannot see counts as one.
  template <typename T>
  static constexpr bool InheritsUpdate() {
    if constexpr (requires { &T::Update; }) {
      return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
      return false;
    }
  }
  template <typename T>
  static constexpr bool InheritsLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
      return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
      return false;
    }
  }
  template <typename T>
  static constexpr bool InheritsOnEnable() {
    if constexpr (requires { &T::OnEnable; }) {
      return std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>;
    } else {
      return false;
    }
  }
  template <typename T>
  static constexpr bool InheritsOnDisable() {
    if constexpr (requires { &T::OnDisable; }) {
      return std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>;
    } else {
      return false;
    }
  }
  // A type declaring `static constexpr bool kKeptOnObject = true` (and what derives from it) is
  // found by GetComponent through a pointer its object keeps to the first one added, not by a
  // walk of the object's components: for a type asked for many times a frame.
  template <typename T>
  static constexpr bool KeptOnObject() {
    if constexpr (requires { T::kKeptOnObject; }) {
      return T::kKeptOnObject;
    } else {
      return false;
    }
  }
  // A type declaring `static constexpr bool kLaidOut = true` (and what derives from it) is
  // counted in every object above it (GameObject::laidOutBelow): the layout pass enters no
  // subtree without one.
  template <typename T>
  static constexpr bool LaidOut() {
    if constexpr (requires { T::kLaidOut; }) {
      return T::kLaidOut;
    } else {
      return false;
    }
  }
  template <typename T>
  static int32_t ResolveKind(Component* c);
  // How many live components are a T (0, 1, or 2 for two or more), and the one when it is one.
  template <typename T>
  static int CountLive(Component*& sole);
  friend void detail::AddLiveComponent(Component* c);
  friend void detail::RemoveLiveComponent(Component* c);

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, for as long as the component lives
  int64_t createdFrame_ = 0;
  uint64_t attachOrder_ = 0;  // when it was added, for starting in that order
  int typeId_ = 0;
  int selectableIndex_ = -1;  // in the engine's list of enabled widgets
  bool enabled_ = true;
  bool awoken_ = false;
  bool awakeQueued_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool inUpdateList_ = false;
  bool destroyPending_ = false;
  bool destroyNotified_ = false;
  bool dying_ = false;
  int32_t liveIndex_ = -1;  // in the live list of its type, -1 when not in it
  bool startedRoutine_ = false;  // has owned a routine: only then are routines searched for it
  bool scheduledTimer_ = false;  // has owned a timer, likewise
  bool drawable_ = false;
  bool selectable_ = false;
  bool runsUpdate_ = true;
  bool runsLateUpdate_ = true;
  bool updateIdle_ = false;
  bool lateUpdateIdle_ = false;
  // Likewise for the empty OnEnable and OnDisable: a panel switched on calls hundreds of them.
  bool runsOnEnable_ = true;
  bool runsOnDisable_ = true;
  bool keptOnObject_ = false;  // its type is KeptOnObject
  bool laidOut_ = false;  // its type is LaidOut
  // No Update, LateUpdate, OnEnable or OnDisable of its own and takes no input: switching its
  // object only sets its flag once it has started. False when unsure (the full call is made).
  bool plain_ = false;
};

template <typename T>
int32_t Component::ResolveKind(Component* c) {
  detail::CountKindResolution();
  T* as = dynamic_cast<T*>(c);
  int32_t offset = as == nullptr ? detail::kNotKind
                                 : static_cast<int32_t>(reinterpret_cast<char*>(as) -
                                                        reinterpret_cast<char*>(c));
  const int id = c->typeId_;
  if (id > 0) {
    std::vector<int32_t>& row = detail::KindRow<T>::offsets;
    if (row.size() <= static_cast<size_t>(id)) row.resize(id + 1, detail::kKindUnknown);
    row[id] = offset;
  }
  return offset;
}

template <typename T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    const std::vector<int32_t>& row = detail::KindRow<std::remove_cv_t<T>>::offsets;
    const size_t id = static_cast<size_t>(c->typeId_);
    int32_t offset = id < row.size() ? row[id] : detail::kKindUnknown;
    if (offset == detail::kKindUnknown) [[unlikely]] {
      offset = Component::ResolveKind<std::remove_cv_t<T>>(c);
    }
    if (offset == detail::kNotKind) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <typename T>
int Component::CountLive(Component*& sole) {
  sole = nullptr;
  // Singletons ask for types of which none lives many times a frame, while types come and go
  // far more rarely: the live types that are a T are sorted out once per change of that set.
  using Kinds = detail::LiveKinds<T>;
  const uint64_t generation = detail::LiveTypesGeneration();
  if (Kinds::generation != generation) {
    Kinds::ids.clear();
    for (int id : detail::LiveComponentTypeIds()) {
      if constexpr (!std::is_same_v<T, Component>) {
        const std::vector<int32_t>& row = detail::KindRow<T>::offsets;
        int32_t offset = static_cast<size_t>(id) < row.size() ? row[id] : detail::kKindUnknown;
        if (offset == detail::kKindUnknown) {
          offset = ResolveKind<T>(detail::LiveComponentsOfType(id).front());
        }
        if (offset == detail::kNotKind) continue;
      }
      Kinds::ids.push_back(id);
    }
    Kinds::generation = generation;
  }
  int count = 0;
  for (int id : Kinds::ids) {
    const std::vector<Component*>& live = detail::LiveComponentsOfType(id);
    count += static_cast<int>(live.size());
    if (count > 1) return 2;
    sole = live.front();
  }
  return count;
}

}  // namespace platform

#include "platform/core/GameObject.h"
