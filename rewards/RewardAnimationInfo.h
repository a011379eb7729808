#pragma once
// The reveal record of one won item, as the grant pipeline builds it. The reveal screens read
// these; until they exist the records are handed to RewardHooks and only their end action runs.
#include <functional>
#include <string>

#include "foundation/ZVDouble.h"
#include "rewards/RewardID.h"

struct RewardAnimationInfo {
  // The record's kind by name ("DiamondRewardAnimationInfo", "PetRewardAnimationInfo", ...).
  std::string type;
  RewardID rewardId = RewardID::None;
  ZVDouble amount;
  // The item's id text (a pet, hero, card or title id); empty when the kind has none.
  std::string itemId;
  // A text shown instead of the kind's own ("SALVAGE_EQUIPMENT_DIAMONDS").
  std::string text;
  // Set when the record shows a first unlock (a new pet) or a level rise (old -> new).
  bool firstUnlock = false;
  int oldLevel = 0;
  int newLevel = 0;
  // Must-watch reveals cannot be skipped.
  bool mustWatch = false;
  std::function<void()> endAction;
};
