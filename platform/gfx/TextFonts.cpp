/*
 * Keeps one process-wide record, created on first use, of whether fallback fonts are wanted and
 * which files they are.
 */
#include "platform/gfx/TextFonts.h"

#include <algorithm>

namespace platform::TextFonts {
namespace {

struct State {
  bool accepting = false;
  std::vector<std::string> fallbacks;
};

State& Fonts() {
  static State state;
  return state;
}

}  // namespace

void AcceptFallbacks() { Fonts().accepting = true; }

bool TakesFallbacks() { return Fonts().accepting; }

void AddFallback(const std::string& fontPath) {
  auto& list = Fonts().fallbacks;
  // A repeated path keeps its first place, which matters because earlier fallbacks are preferred.
  if (fontPath.empty() || std::find(list.begin(), list.end(), fontPath) != list.end()) return;
  list.push_back(fontPath);
}

const std::vector<std::string>& Fallbacks() { return Fonts().fallbacks; }

void ResetForTesting() { Fonts() = State{}; }

}  // namespace platform::TextFonts
