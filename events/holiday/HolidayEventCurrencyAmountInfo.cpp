/*
 * Reads the amounts table into a map by source and answers lookups from it. The parse without
 * arguments fetches the document and hands it to the other one, which clears the map first, so
 * parsing again replaces the old amounts.
 */
#include "events/holiday/HolidayEventCurrencyAmountInfo.h"

#include "data/InfoDocs.h"
#include "foundation/ZVTool.h"

bool HolidayEventCurrencyAmountInfo::HolidayEventCurrencyRewardInfo::TryParse(
    const InfoDoc& doc, int row, HolidayEventCurrencyRewardInfo& info) {
  info = {};
  const std::string type = doc.GetCellString(row, "RewardType", false);
  if (type.empty()) return false;
  info.RewardType = ZVTool::GetEnum<HolidayEventCurrencySourceType>(
      type, true, false, HolidayEventCurrencySourceType::None);
  if (info.RewardType == HolidayEventCurrencySourceType::None) return false;
  info.CurrencyAmount = doc.TryGetCellOrDefault<int>(row, "Amount", 0, false);
  return true;
}

void HolidayEventCurrencyAmountInfo::ParseInfoDoc() {
  ParseInfoDoc(InfoDocs::GetInfoDoc("HolidayEventCurrencyAmounts"));
}

void HolidayEventCurrencyAmountInfo::ParseInfoDoc(const InfoDoc& doc) {
  allCurrencyInfo.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    HolidayEventCurrencyRewardInfo info;
    if (HolidayEventCurrencyRewardInfo::TryParse(doc, row, info)) {
      // emplace keeps the first row of a source; a later row with the same type is ignored.
      allCurrencyInfo.emplace(info.RewardType, info);
    }
  }
}

bool HolidayEventCurrencyAmountInfo::TryGetAmount(HolidayEventCurrencySourceType sourceType,
                                                  int& amount) const {
  auto it = allCurrencyInfo.find(sourceType);
  // The amount is written even when the source is missing, so the caller gets 0 and not a leftover
  // value.
  amount = it == allCurrencyInfo.end() ? 0 : it->second.CurrencyAmount;
  return it != allCurrencyInfo.end();
}
