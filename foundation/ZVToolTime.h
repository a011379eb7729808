#pragma once
// Durations and dates as the screens show them, each function with one fixed layout. Unit
// letters and words are localisation ids; ages are measured against the game clock.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"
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

// The localisation model installs its lookup here; without it an id shows as itself.
void SetLocalizationProvider(std::string (*texts)(std::string_view id));
// Replace where the unit texts come from (by default the localisation provider), where "now"
// comes from (the game clock) and the device's local clock; nullptr restores the default.
void SetLocalizedTextSource(std::function<std::string(std::string_view id)> source);
void SetGameNowSource(std::function<DateTime()> source);
void SetLocalNowSource(std::function<DateTime()> source);

}  // namespace ZVTool
