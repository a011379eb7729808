#pragma once
// What the server keeps of a player's perks and spells, in the keys the client reads: the perk
// credit counters, the running stacks' remaining seconds and the equipped spells.
#include <string>

#include "platform/net/Json.h"

struct ServerContext;

namespace PlayerSkills {

// The perk counters, "perk_time_remaining" and "equipped_spells", for replies that carry them.
platform::Json Json(ServerContext& context, const std::string& playerId);

}  // namespace PlayerSkills
