// The display strings of an item's enhancements (the value read with its multiplier, so a
// weapon's or hat's includes the secondary damage effect) and the backpack's salvage order.
#include <algorithm>

#include "equipment/EquipmentModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

std::string EquipmentModel::GetEnhancementBonusString(const EquipmentInfo* info, int index) const {
  if (info == nullptr) {
    platform::LogError("EquipmentModel", "equipment info is null");
    return " ";
  }
  const auto& secondaries = info->SecondaryBonuses();
  const BonusModel* bonuses = Bonuses();
  // A bad index or a missing bonus model gives a single space here, while the description below
  // gives an empty string; callers testing for emptiness must allow for both.
  if (index < 0 || index >= static_cast<int>(secondaries.size()) || bonuses == nullptr) return " ";
  const EquipmentBonus& bonus = secondaries[static_cast<size_t>(index)];
  return bonuses->GetBonusDisplayString(bonus.Bonus(), bonus.Type, "");
}

std::string EquipmentModel::GetEnhancementBonusDescString(const EquipmentInfo* info,
                                                          int index) const {
  if (info == nullptr) {
    platform::LogError("EquipmentModel", "equipment info is null");
    return "";
  }
  const auto& secondaries = info->SecondaryBonuses();
  const BonusModel* bonuses = Bonuses();
  if (index < 0 || index >= static_cast<int>(secondaries.size()) || bonuses == nullptr) return "";
  return bonuses->GetBonusDescDisplayString(secondaries[static_cast<size_t>(index)].Type);
}

// The sort works on backpack_ itself, so calling this reorders the backpack for everyone who reads
// it. The lowest Level times rarity modifier comes first, and ties keep their order.
std::vector<std::int64_t> EquipmentModel::GetRemoveAbleList(int numToAdd) {
  std::stable_sort(backpack_.begin(), backpack_.end(), [](const ItemPtr& a, const ItemPtr& b) {
    return a->Level * RarityModifier(*a) < b->Level * RarityModifier(*b);
  });
  std::vector<std::int64_t> ids;
  // To add 10 items with room for 7, need is 3. With enough room it is 0 or less and the list
  // stays empty. Locked and worn items are passed over, so fewer ids than needed may come back.
  const int need = numToAdd - GetRoomLeftInBackpack();
  for (const ItemPtr& item : backpack_) {
    if (static_cast<int>(ids.size()) >= need) break;
    if (!item->Locked && !item->Equipped()) ids.push_back(item->UniqueID);
  }
  return ids;
}

// Asking for room for a full backpack makes need the slots not free: with 100 slots and 40 free it
// is 60, the upper limit on the ids returned.
std::vector<std::int64_t> EquipmentModel::GetSalvageList() {
  return GetRemoveAbleList(ServerVarsModel::maxEquipmentSlots);
}
