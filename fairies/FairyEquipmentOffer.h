#pragma once
// The item an equipment video fairy offers: a rare piece for the category whose worn item is
// weakest, at a level of the seasonal maximum stage. The server decides what it grants.
#include <optional>
#include <vector>

#include "equipment/EquipmentInfo.h"
#include "player/EquipmentCategory.h"
#include "player/EquipmentID.h"

class EquipmentMetaData;
class EquipmentModel;

struct EquipmentFairyData {
  std::optional<EquipmentInfo> currentEquipment;  // the worn item the offer improves on
  EquipmentInfo rewardedEquipment;
  int maxStageReached = 0;
};

namespace FairyEquipmentOffer {

// The integer part of the stage multiplier at the integer part of the modifier times `stage`.
int GetFairyEquipmentLevel(int maxStageReached);
// The first category (in the model's order) with the lowest counted rarity below 3; an empty
// slot counts as rarity 1, a worn item at least `level` or of limited time is skipped. `equipped`
// is that category's worn item (null for an empty slot); None when no category qualifies.
EquipmentCategory GetPotentialCategoryToImprove(const EquipmentModel& model, int level,
                                                EquipmentInfo** equipped);
// The catalogue's rare items that are not of limited time, in its order.
std::vector<const EquipmentMetaData*> AllPotentialRewardEquipments(const EquipmentModel& model);
// One of `candidates` of the category (and, with a worn item, of its primary bonus type),
// picked by `pick` (an index below its argument); None without a match.
EquipmentID GetRandomRareItem(const std::vector<const EquipmentMetaData*>& candidates,
                              EquipmentCategory category, EquipmentInfo* equipped,
                              int (*pick)(int count));
EquipmentFairyData GenerateFairyEquipment(const EquipmentModel& model, int seasonalMaxStage,
                                          const std::vector<const EquipmentMetaData*>& candidates,
                                          int (*pick)(int count));

}  // namespace FairyEquipmentOffer
