/*
 * Builds the item an equipment fairy offers. GenerateFairyEquipment first turns the seasonal
 * maximum stage into a level, because that level decides which worn items count as outgrown. It
 * then takes the category to improve and draws a match from the candidates its caller supplies.
 * AllPotentialRewardEquipments can build that list; it holds pointers into the model's catalogue
 * and must not outlive those entries.
 */
#include "fairies/FairyEquipmentOffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "server/ServerVarsModel.h"

namespace FairyEquipmentOffer {

int GetFairyEquipmentLevel(int maxStageReached) {
  const double stage =
      std::floor(ServerVarsModel::equipmentFairyRewardMaxStageModifier * maxStageReached);
  const double level = std::floor(EquipmentModel::GetStageMultiplier(static_cast<int>(stage)));
  // Converting a non-finite or too large double to int is undefined behaviour, so such levels are
  // capped before the cast.
  if (!std::isfinite(level) || level >= std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  return std::max(0, static_cast<int>(level));
}

EquipmentCategory GetPotentialCategoryToImprove(const EquipmentModel& model, int level,
                                                EquipmentInfo** equipped) {
  EquipmentCategory best = EquipmentCategory::None;
  EquipmentInfo* bestItem = nullptr;
  // Starting at 3 lets only rarities below 3 win, and the strict comparison below keeps the
  // earlier category on a tie.
  int lowest = 3;
  for (EquipmentCategory category : EquipmentModel::Categories) {
    EquipmentInfo* worn = model.GetEquippedInfo(category);
    int rarity = 1;
    if (worn != nullptr) {
      if (worn->DisplayLevel() >= level || worn->LimitedTime()) continue;
      rarity = worn->Rarity();
    }
    if (rarity < lowest) {
      lowest = rarity;
      best = category;
      bestItem = worn;
    }
  }
  if (equipped) *equipped = bestItem;
  return best;
}

std::vector<const EquipmentMetaData*> AllPotentialRewardEquipments(const EquipmentModel& model) {
  std::vector<const EquipmentMetaData*> out;
  for (const auto& [id, meta] : model.GetAllEquipmentInfo()) {
    if (meta.Rarity == EquipmentModel::EQUIPMENT_RARITY_RARE && !meta.LimitedTime) {
      out.push_back(&meta);
    }
  }
  return out;
}

EquipmentID GetRandomRareItem(const std::vector<const EquipmentMetaData*>& candidates,
                              EquipmentCategory category, EquipmentInfo* equipped,
                              int (*pick)(int count)) {
  if (category == EquipmentCategory::None) return EquipmentID::None;
  std::vector<EquipmentID> matches;
  for (const EquipmentMetaData* meta : candidates) {
    if (meta->Category != category) continue;
    // The reward has to carry the worn item's primary bonus; an empty slot accepts any bonus.
    if (equipped != nullptr && meta->Bonus != equipped->PrimaryBonus().Type) {
      continue;
    }
    matches.push_back(meta->EquipmentId);
  }
  if (matches.empty()) return EquipmentID::None;
  return matches[static_cast<size_t>(pick(static_cast<int>(matches.size())))];
}

EquipmentFairyData GenerateFairyEquipment(const EquipmentModel& model, int seasonalMaxStage,
                                          const std::vector<const EquipmentMetaData*>& candidates,
                                          int (*pick)(int count)) {
  const int level = GetFairyEquipmentLevel(seasonalMaxStage);
  EquipmentInfo* equipped = nullptr;
  EquipmentCategory category = GetPotentialCategoryToImprove(model, level, &equipped);
  // When no category qualifies, `equipped` is null too, so the randomly picked category is
  // searched without a bonus filter and the offer shows no current item.
  if (category == EquipmentCategory::None || category == EquipmentCategory::All) {
    category = EquipmentModel::Categories[static_cast<size_t>(
        pick(static_cast<int>(EquipmentModel::Categories.size())))];
  }
  EquipmentFairyData data;
  if (equipped != nullptr) data.currentEquipment = *equipped;
  // `pick` may run a second time here, now over the number of matches.
  const EquipmentID id = GetRandomRareItem(candidates, category, equipped, pick);
  data.rewardedEquipment = EquipmentInfo(id, -1, level, false, true, -1);
  data.maxStageReached = seasonalMaxStage;
  return data;
}

}  // namespace FairyEquipmentOffer
