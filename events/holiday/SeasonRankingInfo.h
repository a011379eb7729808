#pragma once
// The rank positions of "SeasonRankingsInfo": which percentile and currency reach which
// position (0 not ranked, 1 to 4 the badge ranks), the badge bonus of each and the rank bonuses
// a previous event's position grants.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDoc.h"
#include "foundation/ZVDouble.h"
#include "player/bonus/BonusType.h"

class SeasonRankingInfo {
 public:
  class PositionInfo {
   public:
    int PositionIndex = -1;
    float Percentile = 1;
    int MinHolidayCurrency = 0;
    BonusType BadgeBonus = BonusType::None;
    float BadgeBonusAmount = 0;
    std::string RankLocName;
    std::map<BonusType, ZVDouble> RankBonuses;
    int RankTitleID = 0;

    // False for a row without a badge bonus type or with a malformed bonus list.
    static bool TryParse(const InfoDoc& doc, int row, PositionInfo& info);
    // "Type:amount" items separated by ","; false when an item lacks its two parts.
    bool ParseBonusString(const std::string& text);
  };

  void ParseInfodoc();
  void ParseInfodoc(const InfoDoc& doc);
  const PositionInfo* GetHighestPosition(float percentile, int currency) const;
  const PositionInfo* GetPositionByIndex(int index) const;

  std::vector<PositionInfo> positionInfos;
};
