#pragma once
// Keeps hook structs (types with a static Get()) as they were and puts them back: a test that
// sets slots leaves the next test the state it found.
#include <tuple>

namespace testing_support {

template <typename... Hooks>
class HookSnapshot {
 public:
  HookSnapshot() : saved_(Hooks::Get()...) {}
  void Restore() const { ((Hooks::Get() = std::get<Hooks>(saved_)), ...); }
  // Every struct with its defaults.
  static void ResetAll() { ((Hooks::Get() = Hooks{}), ...); }

 private:
  std::tuple<Hooks...> saved_;
};

}  // namespace testing_support
