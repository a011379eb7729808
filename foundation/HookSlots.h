#pragma once
// Hook slots: the function members of a small hooks struct that a lower folder reads and the
// subsystem owning the answer fills, so that no central list knows every owner. A struct derives
// from HookSlots<itself> for its process-wide instance; the defaults in the struct stand for
// "owner absent".
//
// Each slot names, where it is declared, the folder that owns its answer:
//
//   SKYREND_SLOT(skills, isHelperBoostActive, std::function<bool()>) = [] { return false; };
//
// It reads and calls like the std::function it holds. The process-wide instance lists its slots
// in the seam registry (HookSlotsRegistry.h), which tells for each whether anything filled it,
// so a slot left empty while its owner is built can be found. A slot that its owner fills only
// somewhere the start-up and play scenes never reach says where:
//
//   SKYREND_SLOT_FILLED_IN(raid, "the raid scene", isRaidFight, std::function<bool()>) = ...;
//
// An owner that lives in a scene fills its slots with FillSlot() and keeps the returned fills:
// while they live the slot holds the owner's function; when they go, the slot gets its default
// back, unless another owner has filled it in the meantime (that fill then stays). An owner
// answering for the whole process assigns the slot once, at static initialisation in its .cpp.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hook_slots_detail {

// A string literal as a template argument.
template <std::size_t N>
struct Text {
  char text[N];
  constexpr Text(const char (&s)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

struct SlotInfo {
  std::string_view owner;     // the folder that fills it
  std::string_view name;      // the member's name
  std::string_view filledIn;  // empty, or where the owner fills it outside the loaded scenes
};

class SlotBase {
 public:
  const SlotInfo& Info() const { return *info_; }
  // Whether anything but the default holds the slot.
  bool Filled() const { return filled_; }

 protected:
  explicit SlotBase(const SlotInfo* info) : info_(info) {}
  void MarkFilled() { filled_ = true; }

 private:
  const SlotInfo* info_;
  bool filled_ = false;
};

// Slots made while a struct's process-wide instance is built join its listing.
void Announce(const SlotBase* slot);

class ListingScope {
 public:
  explicit ListingScope(std::string_view hooks);
  ~ListingScope();
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;

 private:
  std::string_view previous_;
  bool wasListing_;
};

template <typename T>
constexpr std::string_view TypeName() {
  std::string_view name = __PRETTY_FUNCTION__;
  const std::size_t start = name.find("T = ") + 4;
  const std::size_t end = name.find_first_of(";]", start);
  return name.substr(start, end - start);
}

template <typename T>
T& BuildListed() {
  ListingScope scope(TypeName<T>());
  static T hooks;
  return hooks;
}

template <typename Fn>
struct IsHookSlot : std::false_type {};

}  // namespace hook_slots_detail

template <typename T>
struct HookSlots {
  static T& Get() {
    (void)&listed_;
    static T& hooks = hook_slots_detail::BuildListed<T>();
    return hooks;
  }

 private:
  // Builds the instance at static initialisation, so that every struct of the program is listed.
  static inline const bool listed_ = (Get(), true);
};

template <hook_slots_detail::Text Owner, hook_slots_detail::Text Name, typename Fn,
          hook_slots_detail::Text FilledIn = "">
class HookSlot : public Fn, public hook_slots_detail::SlotBase {
  static constexpr hook_slots_detail::SlotInfo kInfo{Owner.View(), Name.View(), FilledIn.View()};
  template <typename F>
  static constexpr bool kTakes =
      !std::is_same_v<std::remove_cvref_t<F>, HookSlot> && std::is_constructible_v<Fn, F&&>;

 public:
  using Function = Fn;

  HookSlot() : SlotBase(&kInfo) { hook_slots_detail::Announce(this); }
  // The default, as the declaration gives it.
  template <typename F>
    requires kTakes<F>
  HookSlot(F&& function) : Fn(std::forward<F>(function)), SlotBase(&kInfo) {  // NOLINT
    hook_slots_detail::Announce(this);
  }
  HookSlot(const HookSlot&) = default;
  HookSlot& operator=(const HookSlot&) = default;
  // Anything assigned fills the slot.
  template <typename F>
    requires kTakes<F>
  HookSlot& operator=(F&& function) {
    Fn::operator=(std::forward<F>(function));
    MarkFilled();
    return *this;
  }
};

namespace hook_slots_detail {
template <Text Owner, Text Name, typename Fn, Text FilledIn>
struct IsHookSlot<HookSlot<Owner, Name, Fn, FilledIn>> : std::true_type {};
}  // namespace hook_slots_detail

#define SKYREND_SLOT(owner, name, ...) ::HookSlot<#owner, #name, __VA_ARGS__> name
#define SKYREND_SLOT_FILLED_IN(owner, where, name, ...) \
  ::HookSlot<#owner, #name, __VA_ARGS__, where> name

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

template <typename Slot>
struct FunctionOf {
  using type = Slot;
};
template <Text Owner, Text Name, typename Fn, Text FilledIn>
struct FunctionOf<HookSlot<Owner, Name, Fn, FilledIn>> {
  using type = Fn;
};

}  // namespace hook_slots_detail

// FillSlot(&ServerRequestIdentity::accountAdID, [] { ... }) for `Hooks::Get()`; the default
// put back is the one a fresh `Hooks{}` has.
template <typename Hooks, typename Slot, typename Function>
SlotFill FillSlot(Slot Hooks::*slot, Function&& function) {
  using Fn = typename hook_slots_detail::FunctionOf<Slot>::type;
  using Marked = hook_slots_detail::Filled<Fn>;
  const std::uint64_t fill = hook_slots_detail::NextFill();
  Hooks::Get().*slot = Marked{fill, Fn(std::forward<Function>(function))};
  return SlotFill([slot, fill] {
    Slot& current = Hooks::Get().*slot;
    const Marked* held = current.template target<Marked>();
    if (held != nullptr && held->fill == fill) current = Hooks{}.*slot;
  });
}
