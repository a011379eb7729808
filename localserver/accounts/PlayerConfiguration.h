#pragma once
// The configuration flags a player sets for the server to act on (server id to bool), kept
// with the player as the JSON text of an object.
#include <string_view>

#include "localserver/storage/PlayerRecord.h"
#include "platform/net/Json.h"

namespace PlayerConfiguration {

// The flags the server knows; a request's other keys are not kept.
bool IsKnownFlag(std::string_view serverId);

// The player's stored flags as an object; a damaged text is logged and reads as no flags.
platform::Json Stored(const PlayerRecord& player);

}  // namespace PlayerConfiguration
