#pragma once
// Tweens of position, scale, rotation, colour and plain values, in a pool whose capacity is
// fixed by Init (the game sizes it from a server variable). A full pool logs an error and
// refuses the tween (an invalid TweenRef whose setters do nothing). Tweens capture their start
// value when they begin (after any delay), run on scaled time unless told otherwise, and end
// silently when their object is destroyed. Ticking allocates nothing.
//
//   auto t = TweenService::Instance().MoveLocal(go, {0, 1, 0}, 0.4f)
//                .SetEase(Ease::OutSine).SetOnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "platform/tween/Ease.h"

namespace platform {

struct TimeState;
class TweenService;

enum class TweenKind {
  Move,
  MoveLocal,
  Scale,
  Rotate,
  RotateLocal,
  Color,
  Alpha,
  Value,
  Value3,
  Delay
};
enum class LoopType { Restart, PingPong };
using TweenId = uint64_t;  // zero is none

class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(TweenService* service, TweenId id) : service_(service), id_(id) {}

  bool valid() const;
  explicit operator bool() const { return valid(); }
  TweenId id() const { return id_; }
  // The id itself: a later tween never gets it again, so callers may keep it as a key.
  TweenId uniqueId() const { return id_; }
  GameObject* target() const;
  TweenKind kind() const;
  float delay() const;
  float duration() const;
  // Delay plus every play; a tween that loops forever counts one play.
  float totalDuration() const;

  TweenRef& SetEase(Ease ease);
  TweenRef& SetDelay(float seconds);
  TweenRef& SetDuration(float seconds);
  // plays: how many times it runs (-1 forever). PingPong counts each direction as one play.
  TweenRef& SetLoops(int plays, LoopType type = LoopType::Restart);
  TweenRef& SetIgnoreTimeScale(bool ignore = true);
  // Colour and alpha tweens also drive the colours of the object's descendants.
  TweenRef& SetRecursive(bool recursive = true);
  TweenRef& SetOnStart(std::function<void()> callback);
  TweenRef& SetOnComplete(std::function<void()> callback);
  // Cancels the other running tweens of the same kind on the same object (movement, rotation
  // and colour each count as one kind), running their completion callbacks if asked.
  TweenRef& ReplaceRunning(bool callOnComplete = true);

 private:
  TweenService* service_ = nullptr;
  TweenId id_ = 0;
};

class TweenService {
 public:
  static constexpr int kDefaultCapacity = 400;

  // The running engine's service; without one a shared service of capacity 0 that refuses.
  static TweenService& Instance();
  // The engine names its service while it runs.
  static void SetCurrent(TweenService* tweens);

  explicit TweenService(const TimeState& time, int capacity = kDefaultCapacity);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Cancels every tween (without callbacks) and sizes the pool.
  void Init(int capacity);
  int capacity() const { return static_cast<int>(pool_.size()); }
  int activeCount() const { return activeCount_; }

  TweenRef Move(GameObject* go, const Vector3& worldTo, float duration);
  TweenRef MoveLocal(GameObject* go, const Vector3& to, float duration);
  TweenRef Scale(GameObject* go, const Vector3& to, float duration);
  TweenRef Rotate(GameObject* go, const Vector3& worldEulerTo, float duration);
  TweenRef RotateLocal(GameObject* go, const Vector3& eulerTo, float duration);
  TweenRef ColorTo(GameObject* go, const Color& to, float duration);
  TweenRef Alpha(GameObject* go, float to, float duration);
  // Value tweens; owner (may be null) ties the tween's life to an object.
  TweenRef Value(GameObject* owner, float from, float to, float duration,
                 std::function<void(float)> onUpdate);
  TweenRef Value(GameObject* owner, const Vector3& from, const Vector3& to, float duration,
                 std::function<void(const Vector3&)> onUpdate);
  TweenRef DelayedCall(GameObject* owner, float delay, std::function<void()> callback);

  // Both return whether anything was cancelled / how many.
  bool Cancel(TweenId id, bool callOnComplete = false);
  int Cancel(GameObject* go, bool callOnComplete = false);
  int CancelKind(GameObject* go, TweenKind kind, bool callOnComplete, TweenId except = 0);
  void CancelAll(bool callOnComplete = false);
  bool IsTweening(TweenId id) const;
  bool IsTweening(GameObject* go) const;

  void Tick();

 private:
  friend class TweenRef;
  struct Tween {
    TweenKind kind = TweenKind::Delay;
    Handle<GameObject> target;
    bool hasTarget = false;
    Vector3 from, to;
    Color fromColor, toColor;
    float fromValue = 0, toValue = 0;
    float duration = 0, delay = 0, elapsed = 0;
    int playsLeft = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false, recursive = false, started = false, reversed = false;
    bool alive = false;
    uint32_t generation = 1;
    std::function<void()> onStart, onComplete;
    std::function<void(float)> onValue;
    std::function<void(const Vector3&)> onVector;
  };

  Tween* Lookup(TweenId id);
  const Tween* Lookup(TweenId id) const;
  TweenRef Create(TweenKind kind, GameObject* go, bool needsTarget, float duration);
  void Begin(Tween& t);
  void Apply(Tween& t, float eased);
  void ApplyToTarget(Tween& t, float eased);
  void Kill(Tween& t, bool callOnComplete);
  void Release(uint32_t index);
  void Sweep();
  int CancelMatching(GameObject* go, int family, bool callOnComplete, TweenId except);
  bool Advance(Tween& t, float dt);

  const TimeState& time_;
  std::vector<Tween> pool_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  int activeCount_ = 0;
  int ticking_ = 0;
};

}  // namespace platform
