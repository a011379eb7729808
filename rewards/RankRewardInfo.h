#pragma once
// One bracket of a rank-reward document: the first and last rank it covers and what it pays.
#include "data/InfoDoc.h"
#include "rewards/RewardClass.h"

class RankRewardInfo {
 public:
  RankRewardInfo() = default;
  // Reads the row's "StartRank", "EndRank" and "RankReward"; a missing or bad rank is -1, so the
  // bracket contains no rank.
  RankRewardInfo(const InfoDoc& infoDoc, int row);

  int StartRank = -1;
  int EndRank = -1;  // inclusive
  RewardClass RankReward;

  bool DoesContainRank(int rank) const { return StartRank <= rank && rank <= EndRank; }
  bool HasAvatarReward() const { return Has(RewardID::Avatar); }
  bool HasFrameReward() const { return Has(RewardID::Frame); }
  bool HasTitleReward() const { return Has(RewardID::Title); }

 private:
  bool Has(RewardID id) const;
};
