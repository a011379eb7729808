#pragma once
// Runs engine callbacks so that an exception escaping game code is logged and the frame goes
// on (the other components still run), instead of ending the program.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

template <typename F>
bool Guarded(std::string_view where, std::string_view who, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    LogError("Engine", std::string(where) + " of '" + std::string(who) + "' threw: " + e.what());
  } catch (...) {
    LogError("Engine", std::string(where) + " of '" + std::string(who) + "' threw");
  }
  return false;
}

}  // namespace platform
