// Connects the game clock (which sits below the server client) to the server-time request and
// the server variables.
#include <cmath>
#include <stdexcept>

#include "foundation/DateTime.h"
#include "foundation/ZVTime.h"
#include "server/ServerAPI.h"
#include "server/ServerVarsModel.h"
#include "server/api/SessionAPI.h"

namespace {

void RequestServerTime(ZVTime::ServerTimeReply reply) {
  try {
    ServerAPI::ServerTime([reply](const ServerResponse& response) {
      bool has = response.IsSuccess && response.ContainsKey("server_time");
      DateTime time = has ? response.GetValueOrDefault<DateTime>("server_time", DateTime::MinValue)
                          : DateTime::MinValue;
      // A time with a zone reads as local time; the offset is taken against UTC.
      if (time.Kind() == DateTimeKind::Local) time = time.ToUniversalTime();
      reply(has, time);
    });
  } catch (const std::logic_error&) {
    reply(false, DateTime::MinValue);  // the client is not initialised yet
  }
}

}  // namespace

// The clock asks the server once the client can send.
void ServerAPI::LinkGameClock() {
  ZVTimeHooks& clock = ZVTimeHooks::Get();
  clock.requestServerTime = RequestServerTime;
  clock.minutesToSyncServerTime = [] { return ServerVarsModel::minutesToSyncServerTime; };
  clock.secondsToRejectTimeSync = [] { return ServerVarsModel::secondsToRejectTimeSync; };
}

int ServerAPI::TimeOffsetMinutes() {
  double minutes = (DateTime::Now() - ZVTime::currentTimeUTC()).TotalMinutes();
  long long whole = static_cast<long long>(std::trunc(minutes));
  return static_cast<int>(whole % 1440);
}
