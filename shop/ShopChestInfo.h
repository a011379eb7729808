#pragma once
// A chest of the shop as the device knows it: kind, price, tier and its top contents. What a
// bought chest holds is the server's draw; the device never rolls contents.
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "rewards/RewardID.h"

struct PromotionInfo;

// clang-format off
#define SHOP_CHEST_CONTENT_MEMBERS(X) \
  X(None, 0) X(equipmentLegendary, 1) X(skillPoints, 2) X(petsLvl5, 3) X(seasonalPetsLvl5, 4) \
  X(weapons, 5) X(equipmentRare, 6) X(petsLvl1, 7) X(seasonalPetsLvl1, 8) X(relics, 9) \
  X(mythicShards, 10) X(equipmentCommon, 11) X(ManaPotion, 12) X(DoubleDamage, 13) X(Doom, 14) \
  X(PowerOfSwiping, 15) X(MakeItRain, 16) X(BasicCard, 17) X(SpecialCard, 18) X(RandomCard, 19) \
  X(PremiumScroll, 20) X(HolidayCurrency, 21) X(Wildcard, 22) X(SeasonalRelics, 23)
ZV_ENUM(ShopChestContentType, SHOP_CHEST_CONTENT_MEMBERS)
// clang-format on

struct ShopChestCounts {
  int equipmentLegendary = 0, skillPoints = 0, petsLvl5 = 0, seasonalPetsLvl5 = 0, weapons = 0,
      equipmentRare = 0, petsLvl1 = 0, seasonalPetsLvl1 = 0, relics = 0, mythicShards = 0,
      equipmentCommon = 0, ManaPotion = 0, DoubleDamage = 0, Doom = 0, PowerOfSwiping = 0,
      MakeItRain = 0, BasicCard = 0, SpecialCard = 0, PremiumScroll = 0, HolidayCurrency = 0,
      RaidWildcard = 0, SeasonalRelics = 0;
};

struct ShopChestInfo {
  std::string itemID;
  std::string chestID;
  int chestType = 0;
  int cost = 0;
  int totalItems = 0;
  int tier = 0;
  std::vector<ShopChestContentType> topChestContentTypes;
  std::vector<int> topChestContentCounts;

  ShopChestInfo() = default;
  ShopChestInfo(std::string itemID, std::string chestID, int chestType, int cost, int totalItems,
                const ShopChestCounts& counts, int tier);

  // The crate skin of the opening: chestType - 1.
  int ChestLevel() const { return chestType - 1; }

  static RewardID MapShopContentTypeToRewardID(ShopChestContentType type);
  static ShopChestContentType MapRewardIDToShopContentType(RewardID id);
  // The last character of a chest id as a digit; 0 when it is none.
  static int TierOf(const std::string& chestID);
  // The crate level a purchase reply names ("crate3" is 2); 0 for an empty text.
  static int ChestIndexOf(const std::string& mysteryChestType);

  // The count a content row shows at a chest level: a gold crate (level 2) under a gold-chest
  // promotion raises the kinds the promotion names (times its multiplier above 1, else plus its
  // additive, rounded half to even); `boosted` tells whether it did.
  static int PromotedCount(ShopChestContentType kind, int count, int chestLevel,
                           const PromotionInfo* promotion, bool& boosted);
  // The kind of the promotion's own row, after the contents of a gold crate that holds nothing of
  // the promotion's reward; None when the crate gets no such row.
  ShopChestContentType PromotionRowKind(const PromotionInfo* promotion) const;
};
