#pragma once
// The game's dates follow the machine's clock, or, in a headless run, the game clock from a given
// start: then a run's dates repeat with its frames however fast the machine steps them.
#include <cstdint>

#include "platform/core/Clock.h"

namespace GameCalendar {

// From now on DateTime::UtcNow() is `startUnix` (Unix seconds) plus the game time `clock` has
// run since this call. `clock` must outlive the following, or Release come first.
void Follow(const platform::IClock& clock, std::int64_t startUnix);
// The machine's clock again.
void Release();

}  // namespace GameCalendar
