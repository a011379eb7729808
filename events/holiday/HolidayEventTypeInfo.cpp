/*
 * Builds a record of default values for each event type by reading one column of a table document.
 * TryParse first gathers the column into a map from constant to text, then converts the constants
 * it knows. The document is fetched on the first parse and kept, unless UseDocument has supplied
 * one by then.
 */
#include "events/holiday/HolidayEventTypeInfo.h"

#include <string>
#include <unordered_map>

#include "data/InfoDocs.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "holiday";

template <typename T>
T Convert(const std::unordered_map<std::string, std::string>& values, const std::string& key,
          T fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // Wrapping the cell text in a one-key object lets the shared dictionary reader do the conversion
  // to T.
  return ZVTool::GetValueOrDefault<T>("v", platform::Json{{"v", it->second}}, fallback);
}

}  // namespace

bool HolidayEventTypeInfo::EventInfo::TryParse(const InfoDoc& doc, HolidayEventType eventType,
                                               EventInfo& info) {
  info = EventInfo();
  const std::string column(ZVTool::GetEnumString(eventType));
  std::unordered_map<std::string, std::string> values;
  if (doc.ColumnIndex(column) >= 0) {
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      const std::string constant = doc.GetCellString(row, "EventConstant", false);
      const std::string value = doc.GetCellString(row, column, false);
      // A blank cell counts as not given, so a blank multiplier becomes its fallback 1, not 0.
      if (constant.empty() || value.empty()) continue;
      // emplace keeps the first row when a constant is repeated.
      values.emplace(constant, value);
    }
  }
  // One filled cell is enough for a record, and the constants not found then take their fallbacks.
  // A document without the column also ends here, with an empty map.
  if (values.empty()) return false;
  info.EventType = eventType;
  info.PrestigeRewardLimit = Convert<int>(values, "holiday_event_prestige_reward_limit", 0);
  info.HolidayCurrencyFarmingRewardAmount =
      Convert<int>(values, "holiday_currency_farming_reward_amount", 0);
  info.HolidayCurrencyTournamentRewardMultiplier =
      Convert<float>(values, "holiday_currency_tournament_reward_multiplier", 1.0f);
  info.HolidayCurrencyChallengeTournamentRewardMultiplier =
      Convert<float>(values, "holiday_currency_abyssal_reward_multiplier", 1.0f);
  return true;
}

void HolidayEventTypeInfo::UseDocument(InfoDoc doc) {
  doc_ = std::move(doc);
  loaded_ = true;
}

void HolidayEventTypeInfo::ParseAllInfo() {
  AllEventTypeInfo.clear();
  for (const EnumEntry<HolidayEventType>& entry : GetEnumTable<HolidayEventType>().entries) {
    if (entry.value != HolidayEventType::None) ParseInfoDoc(entry.value);
  }
}

// Replaces the entry of this one type. On failure it only logs, so an entry from an earlier call
// stays; ParseAllInfo clears the map first.
void HolidayEventTypeInfo::ParseInfoDoc(HolidayEventType eventType) {
  if (!loaded_) {
    doc_ = InfoDocs::GetInfoDoc("HolidayEventTypeInfo");
    loaded_ = true;
  }
  EventInfo info;
  if (eventType != HolidayEventType::None && EventInfo::TryParse(doc_, eventType, info)) {
    AllEventTypeInfo[eventType] = info;
    return;
  }
  platform::LogError(kLog, "HolidayEventTypeInfo does not have type " +
                               std::string(ZVTool::GetEnumString(eventType)));
}
