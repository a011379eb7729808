/*
 * Keeps routines in reusable slots and resumes those whose wait is over. Start takes a slot and
 * runs the routine at once; afterwards TickUpdate handles timed, next-frame and predicate waits,
 * and TickEndOfFrame the end-of-frame ones. Both go through Resume, which calls Finish when the
 * routine has ended or was asked to stop. Two bit sets mirror the slots and must be updated
 * whenever a slot's active flag or wait changes, or the passes would miss routines.
 */
#include "platform/core/RoutineRunner.h"

#include <bit>
#include <cstdint>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Frame times are sums of float-sized steps; a hair of slack keeps "1 s in ten 0.1 s frames"
// from needing an eleventh frame.
constexpr double kTimeSlack = 1e-6;
// Process-wide, so that a handle kept past one engine never names a routine of the next.
uint32_t g_generation = 0;
// Zero is skipped on wrap-around because Finish leaves 0 in a freed slot.
uint32_t NextGeneration() {
  if (++g_generation == 0) ++g_generation;
  return g_generation;
}
}  // namespace

RoutineRunner::RoutineRunner(const TimeState& time) : time_(time) {}

size_t RoutineRunner::NextIn(const std::vector<uint64_t>& bits, size_t from) {
  size_t word = from >> 6;
  if (word >= bits.size()) return SIZE_MAX;
  // Masks off the bits below `from`: for 70 the search starts in word 1 and ignores its bits 0 to
  // 5.
  uint64_t rest = bits[word] & (~uint64_t{0} << (from & 63));
  while (rest == 0) {
    if (++word == bits.size()) return SIZE_MAX;
    rest = bits[word];
  }
  return (word << 6) + static_cast<size_t>(std::countr_zero(rest));
}

void RoutineRunner::Mark(std::vector<uint64_t>& bits, uint32_t index, bool on) {
  const size_t word = index >> 6;
  if (word >= bits.size()) {
    if (!on) return;
    bits.resize(word + 1, 0);
  }
  const uint64_t bit = uint64_t{1} << (index & 63);
  bits[word] = on ? (bits[word] | bit) : (bits[word] & ~bit);
}

RoutineRunner::~RoutineRunner() {
  StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, ObjectId owner, std::string_view tag) {
  if (!routine.valid() || routine.done()) return {};
  // Stopping comes before a slot is picked, so the replacement can take the slot just freed. The
  // new routine has not run any of its body yet.
  if (!tag.empty()) StopTag(owner, tag);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    // Each state has its own allocation, so references and the promise's pointer to it stay valid
    // when a routine starts others and slots_ grows.
    slots_.push_back(std::make_unique<RoutineState>());
  }
  RoutineState& s = *slots_[index];
  s.index = index;
  s.generation = NextGeneration();
  s.root = routine.Release();
  s.leaf = s.root;
  s.root.promise().state = &s;
  s.wait = RoutineWait::Start;
  s.owner = owner;
  s.tag.assign(tag);
  s.active = true;
  s.finished = false;
  s.stopRequested = false;
  s.time = &time_;
  Mark(activeSlots_, index, true);
  // The low half is the index plus one, which Lookup subtracts again: slot 0 with generation 5
  // gives 0x0000000500000001.
  RoutineHandle handle{(static_cast<uint64_t>(s.generation) << 32) | (index + 1)};
  Resume(s);
  return s.active ? handle : RoutineHandle{};
}

RoutineState* RoutineRunner::Lookup(RoutineHandle handle) const {
  if (!handle) return nullptr;
  uint64_t index = (handle.value & 0xffffffffu);
  if (index == 0 || index > slots_.size()) return nullptr;
  RoutineState* s = slots_[index - 1].get();
  if (!s->active || s->generation != static_cast<uint32_t>(handle.value >> 32)) return nullptr;
  return s;
}

void RoutineRunner::Resume(RoutineState& s) {
  // While this is set RequestStop only leaves a flag, since a coroutine frame must not be
  // destroyed while it is executing.
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.finished || s.root.done() || s.stopRequested) Finish(s);
  // A routine changes its wait only while it runs.
  Mark(endOfFrameSlots_, s.index, s.active && s.wait == RoutineWait::EndOfFrame);
}

void RoutineRunner::Finish(RoutineState& s) {
  if (!s.active) return;
  // Cleared first, so a destructor that stops this same routine finds it inactive and does
  // nothing. The slot joins free_ only after the frame is destroyed, so a routine started by such
  // a destructor gets another slot.
  s.active = false;
  Mark(activeSlots_, s.index, false);
  Mark(endOfFrameSlots_, s.index, false);
  Routine::HandleType root = s.root;
  s.root = {};
  s.leaf = {};
  s.predicate = nullptr;
  s.tag.clear();
  s.owner = {};
  s.generation = 0;
  // Destroying the frame runs the routine's destructors, which may start or stop routines.
  if (root) root.destroy();
  free_.push_back(s.index);
}

void RoutineRunner::RequestStop(RoutineState& s) {
  if (s.running) {
    s.stopRequested = true;
  } else {
    Finish(s);
  }
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (RoutineState* s = Lookup(handle)) RequestStop(*s);
}

void RoutineRunner::StopTag(ObjectId owner, std::string_view tag) {
  // The size and the bits are read again at each step, because a stop can run destructors that
  // change both. SIZE_MAX from NextIn ends the loop.
  for (size_t i = NextIn(activeSlots_, 0); i < slots_.size(); i = NextIn(activeSlots_, i + 1)) {
    RoutineState& s = *slots_[i];
    if (s.active && !s.stopRequested && s.owner == owner && s.tag == tag) RequestStop(s);
  }
}

void RoutineRunner::StopTagEverywhere(std::string_view tag) {
  for (size_t i = NextIn(activeSlots_, 0); i < slots_.size(); i = NextIn(activeSlots_, i + 1)) {
    RoutineState& s = *slots_[i];
    if (s.active && !s.stopRequested && s.tag == tag) RequestStop(s);
  }
}

void RoutineRunner::StopAllOf(ObjectId owner) {
  // Without this a null owner would match every ownerless routine.
  if (!owner) return;
  for (size_t i = NextIn(activeSlots_, 0); i < slots_.size(); i = NextIn(activeSlots_, i + 1)) {
    RoutineState& s = *slots_[i];
    if (s.active && s.owner == owner) RequestStop(s);
  }
}

void RoutineRunner::StopAll() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    RoutineState& s = *slots_[i];
    if (s.active) RequestStop(s);
  }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  RoutineState* s = Lookup(handle);
  return s && !s->stopRequested;
}

bool RoutineRunner::IsTagRunning(ObjectId owner, std::string_view tag) const {
  for (const auto& s : slots_) {
    if (s->active && !s->stopRequested && s->owner == owner && s->tag == tag) return true;
  }
  return false;
}

bool RoutineRunner::IsTagRunningAnywhere(std::string_view tag) const {
  for (const auto& s : slots_) {
    if (s->active && !s->stopRequested && s->tag == tag) return true;
  }
  return false;
}

int RoutineRunner::CountOf(ObjectId owner) const {
  int n = 0;
  for (const auto& s : slots_) n += (s->active && !s->stopRequested && s->owner == owner);
  return n;
}

int RoutineRunner::RunningCount() const {
  int n = 0;
  for (const auto& s : slots_) n += (s->active && !s->stopRequested);
  return n;
}

bool RoutineRunner::Ready(RoutineState& s) const {
  if (time_.frameCount < s.notBeforeFrame) return false;
  switch (s.wait) {
    case RoutineWait::NextFrame: return true;
    case RoutineWait::Seconds: return time_.time + kTimeSlack >= s.until;
    case RoutineWait::Realtime: return time_.unscaledTime + kTimeSlack >= s.until;
    case RoutineWait::Until: {
      bool done = false;
      // A throwing condition ends its routine, not the frame.
      if (!Guarded("WaitUntil condition", "routine",
                   [&] { done = !s.predicate || s.predicate(); })) {
        // done stays false here, so TickUpdate sees a routine that is not ready but marked to
        // stop, and finishes it.
        s.stopRequested = true;
      }
      return done;
    }
    default: return false;
  }
}

void RoutineRunner::TickUpdate() {
  // Slots added during the pass lie beyond this count. A routine started in a reused later slot is
  // still visited, but its notBeforeFrame holds it until the next frame.
  size_t count = slots_.size();
  for (size_t i = NextIn(activeSlots_, 0); i < count; i = NextIn(activeSlots_, i + 1)) {
    RoutineState& s = *slots_[i];
    if (!s.active || s.running || s.wait == RoutineWait::EndOfFrame) continue;
    // The owner is checked before resuming, so the body never continues once its owner is gone.
    if (s.owner && !Object::Find(s.owner)) {
      Finish(s);
      continue;
    }
    if (Ready(s)) {
      Resume(s);
    } else if (s.stopRequested) {
      Finish(s);
    }
  }
}

void RoutineRunner::TickEndOfFrame() {
  size_t count = slots_.size();
  for (size_t i = NextIn(endOfFrameSlots_, 0); i < count; i = NextIn(endOfFrameSlots_, i + 1)) {
    RoutineState& s = *slots_[i];
    if (!s.active || s.running || s.wait != RoutineWait::EndOfFrame) continue;
    if (s.owner && !Object::Find(s.owner)) {
      Finish(s);
      continue;
    }
    if (time_.frameCount < s.notBeforeFrame) continue;
    // Tells the EndOfFrame await to pick the next frame, so a loop of such waits runs once per
    // frame.
    s.resumingAtEndOfFrame = true;
    Resume(s);
    s.resumingAtEndOfFrame = false;
  }
}

}  // namespace platform
