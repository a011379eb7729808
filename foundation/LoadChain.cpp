/*
 * Keeps the steps' events and reached flags in one state shared by the whole program; Raise and
 * Restart write the flags, Join hands out connections to the events.
 */
#include "foundation/LoadChain.h"

namespace {

constexpr std::size_t kSteps = kLoadStepNames.size();

struct State {
  std::array<platform::Event<>, kSteps> steps;
  std::array<bool, kSteps> reached{};
  platform::Event<> reset;
  platform::Event<float> resumed;
};

// Built at the first call, so a join during static initialisation finds it ready too.
State& Chain() {
  static State state;
  return state;
}

std::size_t Index(LoadStep step) { return static_cast<std::size_t>(step); }

}  // namespace

platform::Connection LoadChain::Join(LoadStep step, std::function<void()> handler) {
  return Step(step).Connect(std::move(handler));
}

platform::Event<>& LoadChain::Step(LoadStep step) { return Chain().steps[Index(step)]; }

bool LoadChain::Reached(LoadStep step) { return Chain().reached[Index(step)]; }

void LoadChain::Raise(LoadStep step) {
  // Set first, so handlers already see their step as reached.
  Chain().reached[Index(step)] = true;
  Step(step).Invoke();
}

void LoadChain::Restart() { Chain().reached.fill(false); }

platform::Event<>& LoadChain::GameReset() { return Chain().reset; }

platform::Event<float>& LoadChain::GameResumed() { return Chain().resumed; }
