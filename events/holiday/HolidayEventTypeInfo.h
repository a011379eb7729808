#pragma once
// The per-type defaults of a holiday event, read from "HolidayEventTypeInfo": a row per
// constant, a column per event type. The event's own reply overrides them value by value.
#include <map>

#include "data/InfoDoc.h"
#include "events/holiday/HolidayEventTypes.h"

class HolidayEventTypeInfo {
 public:
  struct EventInfo {
    HolidayEventType EventType = HolidayEventType::None;
    int PrestigeRewardLimit = 0;
    int HolidayCurrencyFarmingRewardAmount = 0;
    float HolidayCurrencyTournamentRewardMultiplier = 1;
    float HolidayCurrencyChallengeTournamentRewardMultiplier = 1;

    // False (and no record) when the type's column holds no value at all.
    static bool TryParse(const InfoDoc& doc, HolidayEventType eventType, EventInfo& info);
  };

  // Every type but None, in ascending order; a type without values is logged and left out.
  void ParseAllInfo();
  void ParseInfoDoc(HolidayEventType eventType);
  // Tests parse a document of their own.
  void UseDocument(InfoDoc doc);

  std::map<HolidayEventType, EventInfo> AllEventTypeInfo;

 private:
  InfoDoc doc_;
  bool loaded_ = false;
};
