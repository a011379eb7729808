#pragma once
// Shared by the libFuzzer targets: silence the log (every bad input logs, by design) and stop
// the run the moment an invariant breaks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzz_support {

inline void Quiet() {
  static const bool done = [] {
    platform::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)done;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// libFuzzer keeps the input that reached this as a crash artifact.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz_support
