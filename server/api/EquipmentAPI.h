/*
 * Equipment requests are plain void functions; Dict arguments are taken by const reference and the
 * callback precedes the sender.
 */
#pragma once
// The server API's builders for equipment.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void EquipmentReward(int stage, Callback callback, Sender sender);
void EquipmentList(Callback callback, Sender sender);
void EquipmentLookList(Callback callback, Sender sender);
// The two strings and the two ints are adjacent pairs, so only their order tells set from ID and
// cost from stage.
void EquipmentCraft(const std::string& equipmentSet, const std::string& equipmentID, int shardCost,
                    int currentStage, Callback callback, Sender sender);
void EquipmentBatchActions(const Dict& actions, Callback callback, Sender sender);
void EquipmentUpdateLooks(const Dict& playerLooks, Callback callback, Sender sender);

}  // namespace ServerAPI
