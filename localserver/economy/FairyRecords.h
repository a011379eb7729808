#pragma once
// What the server keeps of a player's fairies, in the keys the periodic sync carries.
#include <string>

#include "platform/net/Json.h"

struct ServerContext;

namespace FairyRecords {

// "fairy_equipment_left_to_farm" and "diamond_fairy_reward_index" into a sync reply; today's
// counts only (a record of another day counts as none collected).
// The ad chests' section of the shop list ("section_ad_chests"): each chest's current and claimed
// tier and the period's reset time.
platform::Json AdChestSection(ServerContext& context, const std::string& playerId);

void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace FairyRecords
