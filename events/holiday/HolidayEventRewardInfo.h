#pragma once
// One tier of a holiday reward list (the path, the bonus bank or the clan tiers): its position,
// the currency it needs, its three tracks and which of them are collected. Read from a server
// reply element or a saved one, written back in the same form.
#include <optional>
#include <string>

#include "platform/net/JsonFwd.h"
#include "rewards/RewardClass.h"

class HolidayEventRewardInfo {
 public:
  HolidayEventRewardInfo() = default;
  explicit HolidayEventRewardInfo(const platform::Json& dict) { Init(dict); }
  HolidayEventRewardInfo(int index, std::optional<std::string> id,
                         std::optional<RewardClass> rewardFree,
                         std::optional<RewardClass> rewardPaid,
                         std::optional<RewardClass> rewardSuper, int requirement,
                         bool isCollectedFree, bool isCollectedPaid, bool isCollectedSuper);

  // A missing or non-object dictionary gives every default.
  void Init(const platform::Json& dict);
  platform::Json GetDict() const;

  // A track has a reward when it parsed to at least one entry.
  static bool HasReward(const std::optional<RewardClass>& reward);

  int Index = 0;
  std::optional<std::string> EventId;
  std::optional<RewardClass> RewardFree;
  std::optional<RewardClass> RewardPaid;
  std::optional<RewardClass> RewardSuper;
  int CurrencyRequirement = 0;
  bool IsCollectedFree = false;
  bool IsCollectedPaid = false;
  bool IsCollectedSuper = false;
};
