// Connects the game clock (which sits below the server client) to the server-time request and
// the server variables, at static-initialisation time.
#include <cmath>

#include "foundation/ZVTime.h"
#include "server/ServerAPI.h"
#include "server/ServerClientHooks.h"
#include "server/ServerVarsModel.h"

namespace {

void RequestServerTime(ZVTime::ServerTimeReply reply) {
  try {
    ServerAPI::ServerTime([reply](const ServerResponse& response) {
      bool has = response.IsSuccess && response.ContainsKey("server_time");
      DateTime time = has ? response.GetValueOrDefault<DateTime>("server_time", DateTime::MinValue)
                          : DateTime::MinValue;
      reply(has, time);
    });
  } catch (const std::logic_error&) {
    reply(false, DateTime::MinValue);  // the client is not initialised yet
  }
}

const bool kLinked = [] {
  ZVTime::requestServerTime = RequestServerTime;
  ZVTime::connectGameLoaded = [](std::function<void()> handler) {
    return ServerClientHooks::Get().connectGameLoaded(std::move(handler));
  };
  ZVTime::minutesToSyncServerTime = [] { return ServerVarsModel::minutesToSyncServerTime; };
  ZVTime::secondsToRejectTimeSync = [] { return ServerVarsModel::secondsToRejectTimeSync; };
  return true;
}();

}  // namespace

int ServerAPI::TimeOffsetMinutes() {
  double minutes = (DateTime::Now() - ZVTime::currentTimeUTC()).TotalMinutes();
  long long whole = static_cast<long long>(std::trunc(minutes));
  return static_cast<int>(whole % 1440);
}
