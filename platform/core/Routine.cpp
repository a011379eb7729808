/*
 * Turns each co_await of a routine into wait fields in the RoutineState it shares with its runner,
 * and supplies the memory for coroutine frames. An await_transform overload records the kind of
 * wait and the earliest frame, then the awaiter stores the suspended coroutine as the leaf, the
 * one to resume next. Awaiting a child moves the leaf down to it; the child's final suspend moves
 * it back up to the parent.
 */
#include <cstddef>
#include <exception>
#include <new>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Frame sizes rounded up to 64 bytes; frames up to 2 KB are kept for reuse. The lists are never
// given back: they hold at most the most frames of each size alive at once.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kKeptSizes = 32;
struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kKeptSizes] = {};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole steps: 100 bytes gives 2, so a 128-byte block from list 1; 2048 bytes gives
  // 32, the last list, and 2049 goes to the heap.
  const std::size_t steps = (size + kFrameStep - 1) / kFrameStep;
  if (steps == 0 || steps > kKeptSizes) return ::operator new(size);
  FreeFrame*& head = t_freeFrames[steps - 1];
  if (FreeFrame* frame = head) {
    head = frame->next;
    return frame;
  }
  return ::operator new(steps * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t steps = (size + kFrameStep - 1) / kFrameStep;
  if (steps == 0 || steps > kKeptSizes) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = t_freeFrames[steps - 1];
  // The link is written into the dead frame itself, so keeping a block needs no allocation. Both
  // operators must compute the same step count, or a short block could be handed to a larger
  // frame.
  head = new (frame) FreeFrame{head};
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(HandleType h) noexcept {
  promise_type& p = h.promise();
  RoutineState* s = p.state;
  // After an exception finished is already set, even when a child threw, so the parent is not
  // resumed and the whole chain ends.
  if (s && !s->finished && p.parent) {
    s->leaf = p.parent;
    s->wait = RoutineWait::Start;
    return p.parent;
  }
  if (s) s->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogError("Routine", "routine ended by an exception: " + what);
  if (state) state->finished = true;
}

void Routine::promise_type::WaitAwaiter::await_suspend(HandleType h) noexcept {
  if (state) state->leaf = h;
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    HandleType parent) noexcept {
  RoutineState* s = parent.promise().state;
  // The Routine object keeps ownership of the child's frame; only the resume point moves.
  promise_type& cp = child->handle_.promise();
  cp.parent = parent;
  cp.state = s;
  if (s) {
    s->leaf = child->handle_;
    s->wait = RoutineWait::Child;
  }
  return child->handle_;
}

namespace {
int64_t NextFrameOf(const RoutineState* s) {
  return s->time ? s->time->frameCount + 1 : 0;
}
// A NaN wait would never end; it waits one frame instead.
double SaneSeconds(double s) {
  return s == s ? s : 0.0;
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  if (state) {
    state->wait = RoutineWait::Seconds;
    state->until = (state->time ? state->time->time : 0) + SaneSeconds(w.seconds);
    // Even a wait of zero seconds gives up the current frame.
    state->notBeforeFrame = NextFrameOf(state);
  }
  return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(
    WaitForSecondsRealtime w) {
  if (state) {
    state->wait = RoutineWait::Realtime;
    state->until = (state->time ? state->time->unscaledTime : 0) + SaneSeconds(w.seconds);
    state->notBeforeFrame = NextFrameOf(state);
  }
  return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  if (state) {
    state->wait = RoutineWait::NextFrame;
    state->notBeforeFrame = NextFrameOf(state);
  }
  return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  if (state) {
    state->wait = RoutineWait::EndOfFrame;
    int64_t frame = state->time ? state->time->frameCount : 0;
    // Asked during the update of frame 7, this waits for the end of frame 7; asked again while
    // resuming there, it waits for frame 8.
    state->notBeforeFrame = state->resumingAtEndOfFrame ? frame + 1 : frame;
  }
  return {state};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (state) {
    state->wait = RoutineWait::Until;
    state->predicate = std::move(w.predicate);
    state->notBeforeFrame = NextFrameOf(state);
  }
  return {state};
}

}  // namespace platform
