#pragma once
// Resumable routines as C++20 coroutines. A function returning Routine may co_await:
//   WaitForSeconds{s}          scaled time, resumes on a later frame once s seconds have passed
//   WaitForSecondsRealtime{s}  the same in unscaled time
//   NextFrame{}                the next frame's routine pass
//   EndOfFrame{}               the end of the current frame (after LateUpdate and tweens)
//   WaitUntil{pred}            each frame from the next one until pred() is true
//   another Routine            runs it to completion first
// Routines are started on a RoutineRunner (usually through Component::StartRoutine) and run
// synchronously up to their first wait. An exception that escapes a routine is logged and ends it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Any arithmetic type, so that WaitForSeconds{intervalInt} needs no cast.
struct WaitForSeconds {
  template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
  WaitForSeconds(T s) : seconds(static_cast<double>(s)) {}
  double seconds;
};
struct WaitForSecondsRealtime {
  template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
  WaitForSecondsRealtime(T s) : seconds(static_cast<double>(s)) {}
  double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    HandleType parent;

    // Frames are recycled by size on their thread, so a routine started again and again (one
    // per kill, per tap) allocates nothing once a frame of its size has been freed.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(HandleType h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      RoutineState* state;
      bool await_ready() const noexcept { return false; }
      void await_suspend(HandleType h) noexcept;
      void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
      Routine* child;
      bool await_ready() const noexcept { return !child->handle_ || child->handle_.done(); }
      std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
      void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    ChildAwaiter await_transform(Routine& child) { return {&child}; }
    ChildAwaiter await_transform(Routine&& child) { return {&child}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // For the runner: takes ownership of the coroutine frame.
  HandleType Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(HandleType h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  HandleType handle_;
};

// A started routine: slot index plus generation, zero is none.
struct RoutineHandle {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform
