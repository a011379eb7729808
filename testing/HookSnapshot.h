#pragma once
// Keeps hook structs (types with a static Get()) as they were and puts them back when it goes
// (or earlier, by Restore): a test that sets slots leaves the next test the state it found.
#include <functional>
#include <tuple>
#include <vector>

namespace testing_support {

template <typename... Hooks>
class HookSnapshot {
 public:
  HookSnapshot() : saved_(Hooks::Get()...) {}
  // A fixture keeps one as a member and relies on it going: slots it filled with functions that
  // capture the fixture must not outlive it, or a later test calls into freed memory.
  ~HookSnapshot() { Restore(); }
  HookSnapshot(const HookSnapshot&) = delete;
  HookSnapshot& operator=(const HookSnapshot&) = delete;
  void Restore() const { ((Hooks::Get() = std::get<Hooks>(saved_)), ...); }
  // Every struct with its defaults.
  static void ResetAll() { ((Hooks::Get() = Hooks{}), ...); }

 private:
  std::tuple<Hooks...> saved_;
};

// The same for plain globals, such as the server variables a test changes: their values when it
// was made, put back by Restore.
class ValueSnapshot {
 public:
  template <typename... T>
  explicit ValueSnapshot(T&... globals) {
    (Keep(globals), ...);
  }
  void Restore() const {
    for (const auto& restore : restores_) restore();
  }

 private:
  template <typename T>
  void Keep(T& global) {
    restores_.push_back([&global, value = global] { global = value; });
  }
  std::vector<std::function<void()>> restores_;
};

}  // namespace testing_support
