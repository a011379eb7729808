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
#include <functional>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyPending() const { return destroyPending_; }
  // True once its OnDestroy has begun: it still reads as alive to the rest of its dying tree,
  // but lookups of live objects (singletons, the instance registry) pass it by.
  bool IsBeingDestroyed() const { return destroyNotified_ || dying_; }
  // Set by the drawable base, so the renderer finds what to draw without a cast per component.
  bool isDrawable() const { return drawable_; }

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
  void MarkDrawable() { drawable_ = true; }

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

  GameObject* gameObject_ = nullptr;
  int64_t createdFrame_ = 0;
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
  bool drawable_ = false;
};

}  // namespace platform

#include "platform/core/GameObject.h"
