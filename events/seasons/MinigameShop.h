#pragma once
// A minigame's exchange shop: the deals the server rolled, each with its reward, price in the
// minigame's currency, purchase limit and the buys made so far.
#include <string>
#include <vector>

#include "platform/net/Json.h"
#include "rewards/RewardClass.h"

struct MinigameShopItemInfo {
  int dealID = 0;
  RewardClass rewardClass;
  int maxPurchaseAmount = 0;
  int currencyCost = 0;
  int buyCount = 0;

  // The first reward kind of the deal; None without one. (Named so beside the type it returns.)
  RewardID GetRewardID() const;
  // The count of that kind, truncated; 1 without a reward string.
  int GetRewardCount() const;
  int RemainingPurchases() const { return maxPurchaseAmount > buyCount ? maxPurchaseAmount - buyCount : 0; }
  // False, with the record reset, when the deal names no reward kind.
  bool TryParse(const platform::Json& dict);
};

struct MinigameShop {
  int minigameType = 0;  // a MinigameType value
  std::vector<MinigameShopItemInfo> shopItems;

  const MinigameShopItemInfo* Find(int dealId) const;
};
