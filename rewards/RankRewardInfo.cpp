/*
 * Fills a rank bracket from one table row and finds whether its prize holds a reward type by
 * scanning the parsed reward's list of types.
 */
#include "rewards/RankRewardInfo.h"

#include <algorithm>
#include <string>

RankRewardInfo::RankRewardInfo(const InfoDoc& infoDoc, int row)
    : StartRank(infoDoc.TryGetCellOrDefault(row, "StartRank", -1)),
      EndRank(infoDoc.TryGetCellOrDefault(row, "EndRank", -1)),
      RankReward(infoDoc.TryGetCellOrDefault(row, "RankReward", std::string())) {}

bool RankRewardInfo::Has(RewardID id) const {
  return std::find(RankReward.RewardTypes.begin(), RankReward.RewardTypes.end(), id) !=
         RankReward.RewardTypes.end();
}
