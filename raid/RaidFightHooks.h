#pragma once
// What the raid fight and its summary ask of the folders above them: whether a holiday event runs
// (a closed clan or global attack then pays its currency), dropping the event's cached
// information, so the next look reads what the server credited, and the player's own profile
// record, whose looks the player's figure wears outside clan raids.
#include <functional>
#include <optional>

#include "clan/ClanMember.h"
#include "foundation/HookSlots.h"

struct RaidFightHooks : HookSlots<RaidFightHooks> {
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateHolidayInfoCache, std::function<void()>) = [] {};
  // Brought up to date from the local models first; none without an account.
  SKYREND_SLOT(startup, ownProfileRecord, std::function<std::optional<ClanMember>()>) = [] {
    return std::optional<ClanMember>();
  };
};
