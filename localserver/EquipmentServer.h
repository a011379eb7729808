#pragma once
// What the player sync tells of a player's equipment.
#include <string>

#include "platform/net/Json.h"

struct ServerContext;

namespace EquipmentServer {

// Puts "equipment_sync_sum", "player_look_count", "max_equipment_stage",
// "total_equipment_collected", "equipment_drop_stage_list", "equipments_left_to_farm" and
// "uncollected_farmed_equipment" into a sync reply.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace EquipmentServer
