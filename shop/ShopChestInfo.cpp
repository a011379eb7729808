#include "shop/ShopChestInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shop/PromotionModel.h"

ShopChestInfo::ShopChestInfo(std::string item, std::string chest, int type, int price, int total,
                             const ShopChestCounts& c, int t)
    : itemID(std::move(item)), chestID(std::move(chest)), chestType(type), cost(price),
      totalItems(total), tier(t) {
  using T = ShopChestContentType;
  const std::pair<T, int> ordered[] = {
      {T::mythicShards, c.mythicShards}, {T::equipmentLegendary, c.equipmentLegendary},
      {T::skillPoints, c.skillPoints}, {T::petsLvl5, c.petsLvl5},
      {T::seasonalPetsLvl5, c.seasonalPetsLvl5}, {T::weapons, c.weapons},
      {T::equipmentRare, c.equipmentRare}, {T::petsLvl1, c.petsLvl1},
      {T::seasonalPetsLvl1, c.seasonalPetsLvl1}, {T::relics, c.relics},
      {T::SeasonalRelics, c.SeasonalRelics}, {T::equipmentCommon, c.equipmentCommon},
      {T::ManaPotion, c.ManaPotion}, {T::DoubleDamage, c.DoubleDamage}, {T::Doom, c.Doom},
      {T::PowerOfSwiping, c.PowerOfSwiping}, {T::MakeItRain, c.MakeItRain},
      {T::Wildcard, c.RaidWildcard}, {T::BasicCard, c.BasicCard}, {T::SpecialCard, c.SpecialCard},
      {T::PremiumScroll, c.PremiumScroll}, {T::HolidayCurrency, c.HolidayCurrency}};
  for (const auto& [type, count] : ordered) {
    if (count <= 0) continue;
    topChestContentTypes.push_back(type);
    topChestContentCounts.push_back(count);
  }
}

RewardID ShopChestInfo::MapShopContentTypeToRewardID(ShopChestContentType type) {
  using T = ShopChestContentType;
  switch (type) {
    case T::equipmentLegendary: return RewardID::EquipmentLegendary;
    case T::skillPoints: return RewardID::SkillPoint;
    case T::petsLvl5: return RewardID::PetsLvl5;
    case T::seasonalPetsLvl5: return RewardID::SeasonalPetsLvl5;
    case T::weapons: return RewardID::FortuneWeapon;
    case T::equipmentRare: return RewardID::EquipmentRare;
    case T::petsLvl1: return RewardID::PetsLvl1;
    case T::seasonalPetsLvl1: return RewardID::SeasonalPetsLvl1;
    case T::relics: return RewardID::Relics;
    case T::mythicShards: return RewardID::EquipmentShards;
    case T::equipmentCommon: return RewardID::EquipmentCommon;
    case T::ManaPotion: return RewardID::PerkManaPotion;
    case T::DoubleDamage: return RewardID::PerkDoubleDamage;
    case T::Doom: return RewardID::PerkDoom;
    case T::PowerOfSwiping: return RewardID::PerkPowerOfSwipe;
    case T::MakeItRain: return RewardID::PerkMakeItRain;
    case T::BasicCard:
    case T::SpecialCard:
    case T::RandomCard: return RewardID::RaidCard;
    case T::PremiumScroll: return RewardID::FortuneScroll;
    case T::HolidayCurrency: return RewardID::HolidayCurrency;
    case T::Wildcard: return RewardID::RaidWildcard;
    case T::SeasonalRelics: return RewardID::SeasonalRelics;
    default: return RewardID::None;
  }
}

ShopChestContentType ShopChestInfo::MapRewardIDToShopContentType(RewardID id) {
  using T = ShopChestContentType;
  for (int v = 1; v <= 23; ++v) {
    const T type = static_cast<T>(v);
    if (type == T::BasicCard || type == T::SpecialCard) continue;
    if (MapShopContentTypeToRewardID(type) == id) return type;
  }
  return T::None;
}

int ShopChestInfo::TierOf(const std::string& chestID) {
  if (chestID.empty()) return 0;
  const char last = chestID.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

int ShopChestInfo::ChestIndexOf(const std::string& mysteryChestType) {
  if (mysteryChestType.empty()) return 0;
  const char last = mysteryChestType.back();
  // A malformed type opens the wood crate.
  return last >= '1' && last <= '9' ? last - '1' : 0;
}

namespace {

// The reward a promotion must name to raise a content kind; the weapons row answers to the
// heroes' weapon, not the fortune weapon.
RewardID PromotedReward(ShopChestContentType kind) {
  switch (kind) {
    case ShopChestContentType::equipmentLegendary: return RewardID::EquipmentLegendary;
    case ShopChestContentType::skillPoints: return RewardID::SkillPoint;
    case ShopChestContentType::petsLvl5: return RewardID::PetsLvl5;
    case ShopChestContentType::seasonalPetsLvl5: return RewardID::SeasonalPetsLvl5;
    case ShopChestContentType::weapons: return RewardID::HelperWeapon;
    case ShopChestContentType::relics: return RewardID::Relics;
    case ShopChestContentType::mythicShards: return RewardID::EquipmentShards;
    case ShopChestContentType::Wildcard: return RewardID::RaidWildcard;
    default: return RewardID::None;
  }
}

}  // namespace

int ShopChestInfo::PromotedCount(ShopChestContentType kind, int count, int chestLevel,
                                 const PromotionInfo* promotion, bool& boosted) {
  boosted = false;
  if (chestLevel != 2 || promotion == nullptr) return count;
  const RewardID reward = PromotedReward(kind);
  if (reward == RewardID::None || reward != promotion->Reward) return count;
  boosted = true;
  const float n = static_cast<float>(count);
  const float raised =
      promotion->Multiplier > 1 ? promotion->Multiplier * n : promotion->Additive + n;
  // The default rounding mode rounds halves to the even neighbour.
  return static_cast<int>(std::nearbyint(raised));
}

ShopChestContentType ShopChestInfo::PromotionRowKind(const PromotionInfo* promotion) const {
  if (chestType != 3 || promotion == nullptr) return ShopChestContentType::None;
  const bool held = std::any_of(topChestContentTypes.begin(), topChestContentTypes.end(),
                                [&](ShopChestContentType kind) {
                                  return MapShopContentTypeToRewardID(kind) == promotion->Reward;
                                });
  return held ? ShopChestContentType::None : MapRewardIDToShopContentType(promotion->Reward);
}
