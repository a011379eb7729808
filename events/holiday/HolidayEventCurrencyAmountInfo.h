#pragma once
// The event currency one source pays, from "HolidayEventCurrencyAmounts". The server grants the
// currency; these amounts only describe it to the player.
#include <map>

#include "data/InfoDoc.h"
#include "events/holiday/HolidayEventTypes.h"

class HolidayEventCurrencyAmountInfo {
 public:
  struct HolidayEventCurrencyRewardInfo {
    HolidayEventCurrencySourceType RewardType = HolidayEventCurrencySourceType::None;
    int CurrencyAmount = 0;
    // False for a row whose type is empty, names no source or is None.
    static bool TryParse(const InfoDoc& doc, int row, HolidayEventCurrencyRewardInfo& info);
  };

  void ParseInfoDoc();
  void ParseInfoDoc(const InfoDoc& doc);
  bool TryGetAmount(HolidayEventCurrencySourceType sourceType, int& amount) const;

  std::map<HolidayEventCurrencySourceType, HolidayEventCurrencyRewardInfo> allCurrencyInfo;
};
