#pragma once
// Hook slots: the function members of a small hooks struct that a lower folder reads and the
// subsystem owning the answer fills, so that no central list knows every owner. A struct derives
// from HookSlots<itself> for its process-wide instance; the defaults in the struct stand for
// "owner absent".
//
// An owner that lives in a scene fills its slots with FillSlot() and keeps the returned fills:
// while they live the slot holds the owner's function; when they go, the slot gets its default
// back, unless another owner has filled it in the meantime (that fill then stays). An owner
// answering for the whole process assigns the slot once, at static initialisation in its .cpp.
// Main thread only.
#include <cstdint>
#include <functional>
#include <utility>

template <typename T>
struct HookSlots {
  static T& Get() {
    static T hooks;
    return hooks;
  }
};

// Puts the slot's default back when destroyed or reset. Move-only.
class [[nodiscard]] SlotFill {
 public:
  SlotFill() = default;
  explicit SlotFill(std::function<void()> restore) : restore_(std::move(restore)) {}
  SlotFill(SlotFill&& o) noexcept : restore_(std::exchange(o.restore_, nullptr)) {}
  SlotFill& operator=(SlotFill&& o) noexcept {
    if (this != &o) {
      Reset();
      restore_ = std::exchange(o.restore_, nullptr);
    }
    return *this;
  }
  SlotFill(const SlotFill&) = delete;
  SlotFill& operator=(const SlotFill&) = delete;
  ~SlotFill() { Reset(); }

  void Reset() {
    if (auto restore = std::exchange(restore_, nullptr)) restore();
  }

 private:
  std::function<void()> restore_;
};

namespace hook_slots_detail {

// The function a fill put in a slot, marked so that its fill can recognise it later.
template <typename Fn>
struct Filled {
  std::uint64_t fill;
  Fn function;
  template <typename... Args>
  decltype(auto) operator()(Args&&... args) const {
    return function(std::forward<Args>(args)...);
  }
};

inline std::uint64_t NextFill() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace hook_slots_detail

// FillSlot(&ServerRequestIdentity::accountAdID, [] { ... }) for `Hooks::Get()`; the default
// put back is the one a fresh `Hooks{}` has.
template <typename Hooks, typename Fn, typename Function>
SlotFill FillSlot(Fn Hooks::*slot, Function&& function) {
  using Marked = hook_slots_detail::Filled<Fn>;
  const std::uint64_t fill = hook_slots_detail::NextFill();
  Hooks::Get().*slot = Marked{fill, Fn(std::forward<Function>(function))};
  return SlotFill([slot, fill] {
    Fn& current = Hooks::Get().*slot;
    const Marked* held = current.template target<Marked>();
    if (held != nullptr && held->fill == fill) current = Hooks{}.*slot;
  });
}
