#pragma once
// Durations and dates as the screens show them, each function with one fixed layout. Unit
// letters and words are localisation ids; ages are measured against the game clock.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/TimeSpan.h"

namespace ZVTool {

std::string ShowTimeSpan(TimeSpan iTimeSpan);
std::string ShowTimeSpanDaysHoursMinutesSeconds(TimeSpan timeSpan);
std::string ShowTimeSpanHoursMinutesSeconds(TimeSpan iTimeSpan);
std::string ShowTimeSpanHoursMinutesSecondsNoLeadingZero(TimeSpan iTimeSpan);
std::string ShowTimeSpanHoursMinutes(TimeSpan iTimeSpan);
std::string ShowTimeSpanMinutesSeconds(TimeSpan iTimeSpan);
std::string GetShortTimerString(TimeSpan duration);
std::string ShowTime_DDHH_HHMM_MMSS(float iTime);
std::string ShowTimeSpanShort(TimeSpan iTimeSpan, int segments);
std::string ShowTimeSpanShortWithSimpleDays(TimeSpan iTimeSpan, int segments);
std::string ShowTimeSpanWeeksDaysShort(TimeSpan iTimeSpan, bool forceShort);
std::string ShowTimeSpanFullNotation(TimeSpan timeSpan);
std::string GetLastUpdatedString(DateTime lastUpdatedTime);
std::string GetTimePassedString(DateTime dateTimeToConvert, bool show_99PlusDays);
std::string GetTimePassedString(std::string_view dateTimeToConvert, bool show_99PlusDays);
DateTime GetNextUTCMidnight(DateTime utcTime);
DateTime CalculateNextMidnight();

// Fills the slot below; nullptr puts its default back.
void SetLocalizationProvider(std::string (*texts)(std::string_view id));
// Test clocks in place of the game clock and the device's local clock, both this folder's own;
// nullptr goes back to them.
void SetGameNowForTesting(std::function<DateTime()> now);
void SetLocalNowForTesting(std::function<DateTime()> now);

}  // namespace ZVTool

// The unit letters and words of the texts above are localisation ids; the localisation tables
// answer them. Without them an id shows as itself.
struct ZVToolTimeHooks : HookSlots<ZVToolTimeHooks> {
  SKYREND_SLOT(data, localizedText, std::function<std::string(std::string_view id)>) =
      [](std::string_view id) { return std::string(id); };
};
