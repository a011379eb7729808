#pragma once
// The server API's builders for prestige.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

// `prestigeType` is the bonus member name: "Diamond", "Ad", "Vip" or "None".
void Prestige(int prestigeStage, Callback callback, Sender sender, const std::string& prestigeType,
              bool isJoinTournament);

}  // namespace ServerAPI
