/*
 * Runs timed changes of an object's transform, its colours or plain values from a fixed pool of
 * slots. Create takes a slot and hands back an id, and TweenRef finds the slot again through
 * Lookup, so its setters do nothing once the tween has ended. Tick passes the frame's time to
 * Advance, which counts down the delay, reads the start value through Begin, writes through Apply
 * and ends the last play through Kill. Kill only marks a slot dead; Sweep frees it once ticking_
 * is back at zero, so callbacks may cancel or create tweens while the list is walked.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/IColorable.h"

namespace platform {
namespace {

// Frame steps are sums of floats: 0.3 s in three 0.1 s frames must count as done.
constexpr float kSlack = 1e-5f;

// Kinds that write the same property share a number, so a local move replaces a world move. The
// others add 10 to stay clear of 0 to 2: Scale is 2 in the enum and would otherwise count as a
// colour.
int Family(TweenKind kind) {
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::MoveLocal: return 0;
    case TweenKind::Rotate:
    case TweenKind::RotateLocal: return 1;
    case TweenKind::Color:
    case TweenKind::Alpha: return 2;
    default: return 10 + static_cast<int>(kind);
  }
}

// Visits the object's own components first, then its children depth first. Without recursive, a
// second colourable on the same object is not reached.
template <typename Fn>
void ForEachColorable(GameObject* go, bool recursive, Fn&& fn) {
  for (int i = 0; i < go->componentCount(); ++i) {
    // By the component's kind table: a tween drives colours every frame.
    if (auto* c = ComponentAs<IColorable>(go->GetComponentAt(i))) {
      fn(*c);
      if (!recursive) return;
    }
  }
  if (!recursive) return;
  for (Transform* child : go->transform()->children()) {
    ForEachColorable(child->gameObject(), true, fn);
  }
}

IColorable* FirstColorable(GameObject* go, bool recursive) {
  IColorable* found = nullptr;
  ForEachColorable(go, recursive, [&](IColorable& c) {
    if (!found) found = &c;
  });
  return found;
}

}  // namespace

// ---- TweenRef ----

bool TweenRef::valid() const {
  return service_ && service_->Lookup(id_);
}

GameObject* TweenRef::target() const {
  auto* t = service_ ? service_->Lookup(id_) : nullptr;
  return t ? t->target.Get() : nullptr;
}

// A tween that has ended reads as Delay, just like a pending delayed call; valid() tells them
// apart.
TweenKind TweenRef::kind() const {
  auto* t = service_ ? service_->Lookup(id_) : nullptr;
  return t ? t->kind : TweenKind::Delay;
}

float TweenRef::delay() const {
  auto* t = service_ ? service_->Lookup(id_) : nullptr;
  return t ? t->delay : 0;
}

float TweenRef::duration() const {
  auto* t = service_ ? service_->Lookup(id_) : nullptr;
  return t ? t->duration : 0;
}

// Uses the remaining delay and plays, so the result shrinks as the tween runs: a 0.5 s delay and 3
// plays of 1 s give 3.5, then 2 once the first play is over.
float TweenRef::totalDuration() const {
  auto* t = service_ ? service_->Lookup(id_) : nullptr;
  if (!t) return 0;
  return t->delay + t->duration * static_cast<float>(t->playsLeft > 0 ? t->playsLeft : 1);
}

// Expands to two statements, so it has to be a setter's whole body. Braces do not shield commas
// from the preprocessor: a comma in the body must stand inside parentheses.
#define TWEEN_SETTER(body)                                        \
  if (auto* t = service_ ? service_->Lookup(id_) : nullptr) body; \
  return *this

TweenRef& TweenRef::SetEase(Ease ease) {
  TWEEN_SETTER({ t->ease = ease; });
}
// On a tween that has already started, this holds it in place for that time; Advance then goes on
// from the same elapsed time.
TweenRef& TweenRef::SetDelay(float seconds) {
  TWEEN_SETTER({ t->delay = std::max(0.0f, seconds); });
}
TweenRef& TweenRef::SetDuration(float seconds) {
  TWEEN_SETTER({ t->duration = std::max(0.0f, seconds); });
}
TweenRef& TweenRef::SetLoops(int plays, LoopType type) {
  // Zero plays become one. Any negative count is kept, and Advance then loops without counting
  // down.
  TWEEN_SETTER({
    t->playsLeft = plays == 0 ? 1 : plays;
    t->loopType = type;
  });
}
TweenRef& TweenRef::SetIgnoreTimeScale(bool ignore) {
  TWEEN_SETTER({ t->ignoreTimeScale = ignore; });
}
TweenRef& TweenRef::SetRecursive(bool recursive) {
  TWEEN_SETTER({ t->recursive = recursive; });
}
TweenRef& TweenRef::SetOnStart(std::function<void()> cb) {
  TWEEN_SETTER({ t->onStart = std::move(cb); });
}
// On a DelayedCall this replaces the call itself, which is stored in onComplete.
TweenRef& TweenRef::SetOnComplete(std::function<void()> cb) {
  TWEEN_SETTER({ t->onComplete = std::move(cb); });
}
TweenRef& TweenRef::ReplaceRunning(bool callOnComplete) {
  TWEEN_SETTER({
    if (GameObject* go = t->target.Get()) {
      // id_ is the exception, or the tween would cancel itself. Completion callbacks run before
      // this returns.
      service_->CancelKind(go, t->kind, callOnComplete, id_);
    }
  });
}
#undef TWEEN_SETTER

// ---- TweenService ----

namespace {
TweenService* g_current = nullptr;
}  // namespace

TweenService& TweenService::Instance() {
  if (g_current) return *g_current;
  static TimeState idle;
  static TweenService none(idle, 0);
  return none;
}

void TweenService::SetCurrent(TweenService* tweens) {
  g_current = tweens;
}

TweenService::TweenService(const TimeState& time, int capacity) : time_(time) {
  Init(capacity);
}

TweenService::~TweenService() = default;

void TweenService::Init(int capacity) {
  // A running callback lives in pool_ and Tick holds a reference into it; resizing would destroy
  // both while in use.
  if (ticking_ > 0) {
    LogError("Tween", "the tween pool cannot be resized from a tween callback");
    return;
  }
  CancelAll(false);
  capacity = std::max(0, capacity);
  std::vector<uint32_t> generations;
  // Slots that remain after the resize start one generation on, so ids given out before do not
  // match the tweens that take those slots next.
  for (const Tween& t : pool_) generations.push_back(t.generation + 1);
  pool_.clear();
  pool_.resize(capacity);
  for (size_t i = 0; i < pool_.size() && i < generations.size(); ++i) {
    pool_[i].generation = generations[i] == 0 ? 1 : generations[i];
  }
  free_.clear();
  free_.reserve(capacity);
  for (int i = capacity - 1; i >= 0; --i) free_.push_back(static_cast<uint32_t>(i));
  active_.clear();
  active_.reserve(capacity);
  activeCount_ = 0;
}

TweenService::Tween* TweenService::Lookup(TweenId id) {
  return const_cast<Tween*>(static_cast<const TweenService*>(this)->Lookup(id));
}

const TweenService::Tween* TweenService::Lookup(TweenId id) const {
  // The low 32 bits hold the slot index plus one, so that zero can mean none, and the high 32 bits
  // hold the generation. Slot 0 at generation 3 has the id 3 * 2^32 + 1.
  uint64_t index = id & 0xffffffffu;
  if (index == 0 || index > pool_.size()) return nullptr;
  const Tween& t = pool_[index - 1];
  if (!t.alive || t.generation != static_cast<uint32_t>(id >> 32)) return nullptr;
  return &t;
}

TweenRef TweenService::Create(TweenKind kind, GameObject* go, bool needsTarget, float duration) {
  if (needsTarget && !go) {
    LogError("Tween", "a tween needs an object");
    return {};
  }
  // A tween that ended earlier in the same tick keeps its slot until Sweep, so a callback can be
  // refused here while activeCount_ is below the capacity.
  if (free_.empty()) {
    LogError("Tween", "tween refused: all " + std::to_string(pool_.size()) +
                          " tweens of the pool are in use");
    return {};
  }
  uint32_t index = free_.back();
  free_.pop_back();
  Tween& t = pool_[index];
  // Kept across the reset, which would put the generation back to 1 and let old ids match again.
  uint32_t generation = t.generation;
  t = Tween{};
  t.generation = generation;
  t.kind = kind;
  t.target = go;
  t.hasTarget = go != nullptr;
  t.duration = std::max(0.0f, duration);
  t.alive = true;
  // Tick and the cancel loops read the list's length before they start, so a tween added here by a
  // callback is neither advanced nor cancelled by the loop in progress.
  active_.push_back(index);
  ++activeCount_;
  return TweenRef(this, (static_cast<uint64_t>(generation) << 32) | (index + 1));
}

#define TWEEN_TO(kind_, field, value)                \
  TweenRef ref = Create(kind_, go, true, duration);  \
  if (Tween* t = Lookup(ref.id())) t->field = value; \
  return ref

TweenRef TweenService::Move(GameObject* go, const Vector3& to, float duration) {
  TWEEN_TO(TweenKind::Move, to, to);
}
TweenRef TweenService::MoveLocal(GameObject* go, const Vector3& to, float duration) {
  TWEEN_TO(TweenKind::MoveLocal, to, to);
}
TweenRef TweenService::Scale(GameObject* go, const Vector3& to, float duration) {
  TWEEN_TO(TweenKind::Scale, to, to);
}
TweenRef TweenService::Rotate(GameObject* go, const Vector3& to, float duration) {
  TWEEN_TO(TweenKind::Rotate, to, to);
}
TweenRef TweenService::RotateLocal(GameObject* go, const Vector3& to, float duration) {
  TWEEN_TO(TweenKind::RotateLocal, to, to);
}
TweenRef TweenService::ColorTo(GameObject* go, const Color& to, float duration) {
  TWEEN_TO(TweenKind::Color, toColor, to);
}
TweenRef TweenService::Alpha(GameObject* go, float to, float duration) {
  TWEEN_TO(TweenKind::Alpha, toValue, to);
}
#undef TWEEN_TO

TweenRef TweenService::Value(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate) {
  TweenRef ref = Create(TweenKind::Value, owner, false, duration);
  if (Tween* t = Lookup(ref.id())) {
    t->fromValue = from;
    t->toValue = to;
    t->onValue = std::move(onUpdate);
  }
  return ref;
}

TweenRef TweenService::Value(GameObject* owner, const Vector3& from, const Vector3& to,
                             float duration, std::function<void(const Vector3&)> onUpdate) {
  TweenRef ref = Create(TweenKind::Value3, owner, false, duration);
  if (Tween* t = Lookup(ref.id())) {
    t->from = from;
    t->to = to;
    t->onVector = std::move(onUpdate);
  }
  return ref;
}

TweenRef TweenService::DelayedCall(GameObject* owner, float delay, std::function<void()> callback) {
  TweenRef ref = Create(TweenKind::Delay, owner, false, 0);
  if (Tween* t = Lookup(ref.id())) {
    t->delay = std::max(0.0f, delay);
    // Cancelling with callOnComplete therefore runs the call early, and cancelling without it
    // drops the call.
    t->onComplete = std::move(callback);
  }
  return ref;
}

void TweenService::Kill(Tween& t, bool callOnComplete) {
  if (!t.alive) return;
  // Cleared before the callback, so that a callback cancelling its own tween returns at the check
  // above instead of running again.
  t.alive = false;
  --activeCount_;
  if (callOnComplete && t.onComplete) {
    // Holds off Sweep while the callback runs: Release would clear the very function being called.
    // The caller of Kill has to sweep afterwards.
    ++ticking_;
    Guarded("tween completion", "TweenService", [&t] { t.onComplete(); });
    --ticking_;
  }
}

void TweenService::Release(uint32_t index) {
  Tween& t = pool_[index];
  t.onStart = nullptr;
  t.onComplete = nullptr;
  t.onValue = nullptr;
  t.onVector = nullptr;
  t.target.Reset();
  // Ids given out for this slot go stale here; zero is skipped when the counter wraps.
  if (++t.generation == 0) t.generation = 1;
  free_.push_back(index);
}

bool TweenService::Cancel(TweenId id, bool callOnComplete) {
  Tween* t = Lookup(id);
  if (!t) return false;
  Kill(*t, callOnComplete);
  Sweep();
  return true;
}

int TweenService::Cancel(GameObject* go, bool callOnComplete) {
  return CancelMatching(go, -1, callOnComplete, 0);
}

int TweenService::CancelKind(GameObject* go, TweenKind kind, bool callOnComplete, TweenId except) {
  return CancelMatching(go, Family(kind), callOnComplete, except);
}

int TweenService::CancelMatching(GameObject* go, int family, bool callOnComplete, TweenId except) {
  if (!go) return 0;
  // Read once up front, since a completion callback may destroy the object while the loop goes on.
  ObjectId target = go->id();
  int n = 0;
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = active_[i];
    Tween& t = pool_[index];
    TweenId id = (static_cast<uint64_t>(t.generation) << 32) | (index + 1);
    if (!t.alive || id == except || t.target.id() != target) continue;
    if (family >= 0 && Family(t.kind) != family) continue;
    Kill(t, callOnComplete);
    ++n;
  }
  Sweep();
  return n;
}

void TweenService::CancelAll(bool callOnComplete) {
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) Kill(pool_[active_[i]], callOnComplete);
  Sweep();
}

bool TweenService::IsTweening(TweenId id) const {
  return Lookup(id) != nullptr;
}

bool TweenService::IsTweening(GameObject* go) const {
  if (!go) return false;
  for (uint32_t index : active_) {
    const Tween& t = pool_[index];
    if (t.alive && t.target.id() == go->id()) return true;
  }
  return false;
}

void TweenService::Begin(Tween& t) {
  GameObject* go = t.target.Get();
  if (!go) return;
  Transform* tr = go->transform();
  switch (t.kind) {
    case TweenKind::Move: t.from = tr->position(); break;
    case TweenKind::MoveLocal: t.from = tr->localPosition(); break;
    case TweenKind::Scale: t.from = tr->localScale(); break;
    case TweenKind::Rotate: t.from = tr->eulerAngles(); break;
    case TweenKind::RotateLocal: t.from = tr->localEulerAngles(); break;
    case TweenKind::Color:
    case TweenKind::Alpha:
      // A recursive Color tween starts all its colourables from this one colour, whatever their
      // own colours were.
      if (IColorable* c = FirstColorable(go, t.recursive)) {
        t.fromColor = c->GetColor();
        t.fromValue = t.fromColor.a;
      }
      break;
    default: break;
  }
}

void TweenService::Apply(Tween& t, float e) {
  // Value tweens (most of the running ones) need neither their object nor the vector lerp.
  switch (t.kind) {
    case TweenKind::Value:
      if (t.onValue) {
        float v = t.fromValue + (t.toValue - t.fromValue) * e;
        Guarded("tween update", "TweenService", [&t, v] { t.onValue(v); });
      }
      return;
    case TweenKind::Value3:
      if (t.onVector) {
        Vector3 v = Vector3::Lerp(t.from, t.to, e);
        Guarded("tween update", "TweenService", [&t, &v] { t.onVector(v); });
      }
      return;
    case TweenKind::Delay: return;
    default: ApplyToTarget(t, e); return;
  }
}

void TweenService::ApplyToTarget(Tween& t, float e) {
  GameObject* go = t.target.Get();
  if (!go) return;
  // Not clamped, so an ease that overshoots goes past the end: from 0 to 10 at 1.1 gives 11.
  auto lerp = [e](float a, float b) { return a + (b - a) * e; };
  Vector3 v = Vector3::Lerp(t.from, t.to, e);
  switch (t.kind) {
    case TweenKind::Move: go->transform()->SetPosition(v); break;
    case TweenKind::MoveLocal: go->transform()->SetLocalPosition(v); break;
    case TweenKind::Scale: go->transform()->SetLocalScale(v); break;
    case TweenKind::Rotate: go->transform()->SetEulerAngles(v); break;
    case TweenKind::RotateLocal: go->transform()->SetLocalEulerAngles(v); break;
    case TweenKind::Color: {
      Color c{lerp(t.fromColor.r, t.toColor.r), lerp(t.fromColor.g, t.toColor.g),
              lerp(t.fromColor.b, t.toColor.b), lerp(t.fromColor.a, t.toColor.a)};
      ForEachColorable(go, t.recursive, [&](IColorable& target) { target.SetColor(c); });
      break;
    }
    case TweenKind::Alpha: {
      float a = lerp(t.fromValue, t.toValue);
      ForEachColorable(go, t.recursive, [&](IColorable& target) {
        target.SetColor(target.GetColor().WithAlpha(a));
      });
      break;
    }
    default: break;
  }
}

bool TweenService::Advance(Tween& t, float dt) {
  if (t.delay > 0) {
    t.delay -= dt;
    if (t.delay > kSlack) return true;
    // The part of the frame beyond the delay goes to the play: with 0.05 s of delay left, a 0.1 s
    // frame plays 0.05 s.
    dt = std::max(0.0f, -t.delay);
    t.delay = 0;
  }
  if (!t.started) {
    t.started = true;
    Begin(t);
    if (t.onStart) Guarded("tween start", "TweenService", [&t] { t.onStart(); });
    // The start callback may have cancelled this tween, which must then write nothing.
    if (!t.alive) return false;
  }
  t.elapsed += dt;
  // A zero duration counts as done on its first frame and is never divided by.
  float p = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
  if (p > 1.0f - kSlack) p = 1.0f;
  // The way back eases the mirrored progress, so it retraces the same values: a quarter into the
  // return is eased at 0.75.
  const float q = t.reversed ? 1 - p : p;
  // Linear is most tweens' ease: its value without the call.
  Apply(t, t.ease == Ease::Linear ? std::clamp(q, 0.0f, 1.0f) : EaseValue(t.ease, q));
  if (!t.alive) return false;
  if (p < 1) return true;
  // With 2 plays, the first end leaves 1 and goes on, and the second leaves 0 and falls through to
  // Kill.
  if (t.playsLeft < 0 || --t.playsLeft > 0) {
    // Time past the end is carried over: 0.3 s into a 0.2 s play leaves 0.1 s for the next. One
    // call ends at most one play, however long the frame.
    t.elapsed = t.duration > 0 ? std::max(0.0f, t.elapsed - t.duration) : 0;
    if (t.loopType == LoopType::PingPong) t.reversed = !t.reversed;
    return true;
  }
  Kill(t, true);
  return false;
}

void TweenService::Tick() {
  // A Tick from inside a callback does nothing, or tweens would advance twice in one frame.
  if (ticking_ > 0) return;
  ++ticking_;
  float scaled = static_cast<float>(time_.deltaTime);
  float unscaled = static_cast<float>(time_.unscaledDeltaTime);
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = pool_[active_[i]];
    if (!t.alive) continue;
    // hasTarget tells a tween whose object is gone from one that was created without an object.
    if (t.hasTarget && !t.target.Get()) {
      t.alive = false;  // its object is gone: end without callbacks
      --activeCount_;
      continue;
    }
    Advance(t, t.ignoreTimeScale ? unscaled : scaled);
  }
  --ticking_;
  Sweep();
}

// Frees finished slots, unless a callback is running (its slot must not be reused under it).
void TweenService::Sweep() {
  // Every listed slot still alive: nothing to free (most frames).
  if (ticking_ > 0 || static_cast<size_t>(activeCount_) == active_.size()) return;
  // The predicate also releases the slot, and it runs exactly once for each entry, so no index
  // enters free_ twice. The remaining entries keep their order, and with it the order in which
  // tweens write within a frame.
  std::erase_if(active_, [this](uint32_t index) {
    if (pool_[index].alive) return false;
    Release(index);
    return true;
  });
}

}  // namespace platform
