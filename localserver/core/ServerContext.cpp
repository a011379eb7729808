/*
 * Reads the context's replaceable clock and formats times as UTC text, whatever the machine's time
 * zone.
 */
#include "localserver/core/ServerContext.h"

#include <ctime>

std::string ServerContext::NowText() const {
  return FormatInvariantTime(now());
}

std::int64_t ServerContext::NowUnix() const {
  // The cast drops the fraction: 12.9 seconds after the epoch gives 12.
  return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

std::string FormatUnixTime(int64_t unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

std::string FormatIsoUnixTime(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  // gmtime_r fills the caller's struct, so threads formatting at once share no buffer.
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

std::string FormatInvariantTime(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}
