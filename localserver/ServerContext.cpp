/*
 * Formats the context clock's moment, or a given one, as month-first UTC text; the Unix epoch
 * gives "01/01/1970 00:00:00".
 */
#include "localserver/ServerContext.h"

#include <ctime>

std::string ServerContext::NowText() const {
  return FormatInvariantTime(now());
}

std::string FormatInvariantTime(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}
