#include "localserver/core/StageBound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "platform/core/Log.h"

StageBound StageBound::FromDocuments(DocumentStore& documents) {
  StageBound bound;
  const double blow = 0.3, skip = 50;
  std::map<std::string, double> vars = PlayerCurrencies::ServerVars(
      documents, {{"spawnInvulnerabilityDuration", blow},
                  {"stageSkipMonsterMaxStageSkipAmount", skip},
                  {"stageReportMargin", bound.margin},
                  {"inactiveMaxStageDefault", bound.offlineFraction},
                  {"inactiveMinimumSneakTimeSeconds", 300},
                  {"inactiveSneakTimeSeconds", 300},
                  {"maxStage", static_cast<double>(bound.maxStage)}});
  double seconds = vars["spawnInvulnerabilityDuration"];
  if (seconds <= 0) {
    platform::LogError("stages", "spawnInvulnerabilityDuration must be above 0; using 0.3");
    seconds = blow;
  }
  bound.stagesPerSecond = (1 + std::max(0.0, vars["stageSkipMonsterMaxStageSkipAmount"])) / seconds;
  bound.margin = std::max(0.0, vars["stageReportMargin"]);
  bound.offlineFraction = std::max(0.0, vars["inactiveMaxStageDefault"]);
  bound.offlineAfterSeconds =
      vars["inactiveMinimumSneakTimeSeconds"] + vars["inactiveSneakTimeSeconds"];
  bound.maxStage = static_cast<int64_t>(std::clamp(vars["maxStage"], 1.0, 2e9));
  return bound;
}

int64_t StageBound::Limit(int64_t accepted, double seconds, int64_t highestPrestigeStage,
                          int64_t startStage) const {
  seconds = std::max(0.0, seconds);
  double from = static_cast<double>(accepted);
  if (seconds >= offlineAfterSeconds) {
    const double cap = std::floor(
        offlineFraction * static_cast<double>(highestPrestigeStage - startStage) + startStage);
    from = std::max(from, cap);
  }
  // A whole stage more for any part of one; the rounding of the rate itself (51 / 0.3 is not
  // exactly 170 in binary) must not add one.
  const double progress = seconds * stagesPerSecond * margin;
  const double limit = from + std::ceil(progress * (1 - 1e-12));
  return static_cast<int64_t>(std::clamp(limit, 1.0, static_cast<double>(maxStage)));
}

bool ParseInvariantTime(const std::string& text, double& unixSeconds) {
  std::tm when{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &when.tm_mon, &when.tm_mday, &when.tm_year,
                  &when.tm_hour, &when.tm_min, &when.tm_sec, &tail) != 6) {
    return false;
  }
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  unixSeconds = static_cast<double>(timegm(&when));
  return true;
}

double NowSeconds(const ServerContext& context) {
  return std::chrono::duration<double>(context.now().time_since_epoch()).count();
}

int64_t NoteReportedStage(ServerContext& context, const PlayerRecord& player, int64_t stage) {
  const double now = NowSeconds(context);
  double registered = now;
  if (!ParseInvariantTime(player.createdAt, registered)) registered = now;
  const PlayerStore::StageReport report = context.players.ReportStage(
      player.playerId, stage, now, registered, StageBound::FromDocuments(context.documents));
  if (report.reported > report.limit) {
    platform::LogWarning("stages", "player " + player.playerId + " reports stage " +
                                       std::to_string(report.reported) +
                                       "; the rules allow at most " +
                                       std::to_string(report.limit) + " since the last report");
  }
  return report.believed;
}
