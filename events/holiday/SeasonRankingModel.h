#pragma once
// The player's standing in the holiday events: the percentile rank in the running and the
// previous event, the previous event's currency, and the rank bonuses the previous position
// grants. Refreshed from every holiday event reply and kept in the save file.
#include <string>

#include "events/holiday/SeasonRankingInfo.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class SeasonRankingModel final : public Singleton<SeasonRankingModel>, public ISavableGlobal {
 public:
  SeasonRankingModel();
  ~SeasonRankingModel() override;

  float CurrentPercentileRank = 1;
  float PreviousPercentileRank = 1;
  int PreviousHolidayCurrency = 0;
  SeasonRankingInfo RankingInfo;
  platform::Event<> InfoUpdatedDelegate;

  const SeasonRankingInfo::PositionInfo* GetPositionInfo(int positionIndex) const;
  const SeasonRankingInfo::PositionInfo* GetPositionInfo(float percentile, int currency) const;
  const SeasonRankingInfo::PositionInfo* GetPreviousPositionInfo() const;
  // The running event's position from the currency collected in it; none when no row qualifies.
  const SeasonRankingInfo::PositionInfo* GetCurrentPositionInfo() const;
  // Ranked in the running event: a position that asks for some currency.
  bool IsAboveMinRank() const;
  const std::vector<SeasonRankingInfo::PositionInfo>& AllPositionInfos() const {
    return RankingInfo.positionInfos;
  }
  static std::string GetPercentString(float percent);

  void LoadFromDict(const platform::Json& dict);
  void UpdateRankBonuses();
  int ActiveBonusPositionIndex() const { return activeBonusPositionIndex_; }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 private:
  int activeBonusPositionIndex_ = -1;
};
