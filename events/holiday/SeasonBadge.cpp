/*
 * Reads and writes one badge as JSON, and derives its bonus id anew after each parse.
 */
#include "events/holiday/SeasonBadge.h"

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

void Badge::ParseFromDict(const platform::Json& dict) {
  // Read as a number: a rank outside the table stays a badge that adds nothing.
  BadgeId = static_cast<SeasonBadgeRank>(ZVTool::GetValueOrDefault<int>("badge_id", dict, 0));
  HolidayEventId.reset();
  if (const platform::Json* id = ZVTool::detail::Find("holiday_event_id", &dict);
      id && !id->is_null()) {
    HolidayEventId = ZVTool::GetValueOrDefault<std::string>("holiday_event_id", dict, "");
  }
  AcquiredDate = ZVTool::GetValueOrDefault<DateTime>("date_acquired", dict, DateTime::MinValue);
  UpdateBonusId();
}

platform::Json Badge::GetDict() const {
  platform::Json dict = platform::Json::object();
  // Written as a number, so a rank outside the table survives a save and a load.
  dict["badge_id"] = static_cast<int>(BadgeId);
  dict["holiday_event_id"] = HolidayEventId ? platform::Json(*HolidayEventId) : platform::Json();
  dict["date_acquired"] = AcquiredDate;
  return dict;
}

// Gold in the event Winter gives "Badge.Ranking_Gold.Winter". The id is stored, so code that
// changes BadgeId or HolidayEventId must call this again.
void Badge::UpdateBonusId() {
  BonusId = "Badge.Ranking_" + std::string(ZVTool::GetEnumString(BadgeId)) + "." +
            HolidayEventId.value_or("");
}
