#pragma once
// The server API's builders for fairy rewards.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void CollectFairyDiamond(Callback callback, Sender sender);
void CollectFairyEquipment(const std::string& equipmentID, int equipment_level, int maxStage,
                           const std::string& currentEquipment, Callback callback, Sender sender);
void GetFatFairyReward(Callback callback, Sender sender);

}  // namespace ServerAPI
