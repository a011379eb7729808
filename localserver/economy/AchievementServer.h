#pragma once
// The goals as the server keeps them, for the sync: achievement tiers accepted within the
// bounds the server can check, the device's lifetime counters within what the time allows,
// and the login calendar and main milestones the sync reports.
#include <string>

#include "platform/net/Json.h"

struct PlayerRecord;
struct ServerContext;

namespace AchievementServer {

// Takes the body's "achievements" (tiers and lifetime counters) as far as the bounds allow,
// sets "diamond_received_achievement" to what the accepted tiers pay, and puts
// "achievement_tiers", "reward_num_days", "reward_last_collect" and "main_game_milestones"
// into the reply.
void ApplySync(ServerContext& context, const PlayerRecord& player, const platform::Json& body,
               platform::Json& reply);

}  // namespace AchievementServer
