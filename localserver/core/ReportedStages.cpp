#include "localserver/core/ReportedStages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"

StageBound ReadStageBound(DocumentStore& documents) {
  StageBound bound;
  StageProgressBound::Rules& battle = bound.battle;
  std::map<std::string, double> vars = PlayerCurrencies::ServerVars(
      documents, {{"spawnInvulnerabilityDuration", battle.killSeconds},
                  {"specialMonsterInvulnerableSecs", battle.skipBossSeconds},
                  {"stageSkipMonsterMaxStageSkipAmount", static_cast<double>(battle.skipBossStages)},
                  {"stageSkipMonsterMaxStagePercent", battle.skipBossShare},
                  {"monsterCountBase", static_cast<double>(battle.waveBase)},
                  {"monsterCountInc", static_cast<double>(battle.waveIncrease)},
                  {"monsterCountStageDelta", static_cast<double>(battle.waveStageDelta)},
                  {"stageReportMargin", bound.margin},
                  {"inactiveMaxStageDefault", bound.offlineFraction},
                  {"inactiveMinimumSneakTimeSeconds", 300},
                  {"inactiveSneakTimeSeconds", 300},
                  {"maxStage", static_cast<double>(battle.maxStage)}});
  const double seconds = vars["spawnInvulnerabilityDuration"];
  if (seconds <= 0) {
    platform::LogError("stages", "spawnInvulnerabilityDuration must be above 0; using 0.3");
  } else {
    battle.killSeconds = seconds;
  }
  auto whole = [&](const char* key, double low, double high) {
    return static_cast<int>(std::clamp(vars[key], low, high));
  };
  battle.skipBossSeconds = std::max(0.0, vars["specialMonsterInvulnerableSecs"]);
  battle.skipBossStages = whole("stageSkipMonsterMaxStageSkipAmount", 0, 1e6);
  battle.skipBossShare = std::max(0.0, vars["stageSkipMonsterMaxStagePercent"]);
  battle.waveBase = whole("monsterCountBase", -1e6, 1e6);
  battle.waveIncrease = whole("monsterCountInc", -1e6, 1e6);
  battle.waveStageDelta = whole("monsterCountStageDelta", -1e9, 1e9);
  bound.margin = std::max(0.0, vars["stageReportMargin"]);
  bound.offlineFraction = std::max(0.0, vars["inactiveMaxStageDefault"]);
  bound.offlineAfterSeconds =
      vars["inactiveMinimumSneakTimeSeconds"] + vars["inactiveSneakTimeSeconds"];
  battle.maxStage = static_cast<int64_t>(std::clamp(vars["maxStage"], 1.0, 2e9));
  bound.offlineOverrides = [&documents] {
    return documents.Parsed<StageBound::OfflineOverrides>(
        "SkillTreeInfo2.0", [](const std::string& text) {
          const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", text);
          std::vector<std::pair<std::string, double>> overrides;
          for (int row = 0; row < doc.GetRowCount(); ++row) {
            if (doc.GetCellString(row, "BonusTypeD", false) != "InactiveMaxStageOverride") continue;
            const std::string talent = doc.GetCellString(row, "TalentID", false);
            const std::optional<double> amount =
                DecimalNumber::Parse(doc.GetCellString(row, "BonusAmountD", false));
            if (!amount || !std::isfinite(*amount)) {
              platform::LogError("stages", "talent " + talent +
                                               ": its offline cap override is no number; ignored");
              continue;
            }
            overrides.emplace_back(talent, *amount);
          }
          return overrides;
        });
  };
  bound.splashSources = [&documents] {
    return documents.Parsed<StageBound::SplashSources>(
        "SkillTreeInfo2.0", [](const std::string& text) {
          static const std::set<std::string, std::less<>> kSkips = {
              "StageSkip",           "PetAttackStageSkip",       "PetQTEStageSkip",
              "DualPetStageSkip",    "DualPetStageSkipMult",     "BurstSkillStageSkip",
              "BurstSkillStageSkipMult", "ShadowCloneStageSkip", "ShadowCloneStageSkipMult",
              "ClanShipStageSkip",   "ThunderVolleyStageSkip",   "UltraDaggerStageSkip",
              "GoldGunStageSkip",    "GoldenMissileStageSkip",   "TwilightFairyStageSkip"};
          const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", text);
          StageBound::SplashSources sources;
          for (int row = 0; row < doc.GetRowCount(); ++row) {
            const std::string type = doc.GetCellString(row, "BonusTypeD", false);
            if (kSkips.count(type) == 0) continue;
            const std::string talent = doc.GetCellString(row, "TalentID", false);
            const std::optional<double> amount =
                DecimalNumber::Parse(doc.GetCellString(row, "BonusAmountD", false));
            if (!amount || !std::isfinite(*amount) || *amount < 0) {
              platform::LogError("stages", "talent " + talent + ": its " + type +
                                               " is no number of at least 0; ignored");
              continue;
            }
            sources.push_back({talent, type, *amount});
          }
          return sources;
        });
  };
  return bound;
}

double NowSeconds(const ServerContext& context) {
  return std::chrono::duration<double>(context.now().time_since_epoch()).count();
}

int64_t NoteReportedStage(ServerContext& context, const PlayerRecord& player, int64_t stage) {
  const double now = NowSeconds(context);
  double registered = now;
  if (!ParseInvariantTime(player.createdAt, registered)) registered = now;
  const PlayerStore::StageReport report = context.players.ReportStage(
      player.playerId, stage, now, registered, ReadStageBound(context.documents));
  if (report.reported > report.limit) {
    platform::LogWarning("stages", "player " + player.playerId + " reports stage " +
                                       std::to_string(report.reported) +
                                       "; the rules allow at most " +
                                       std::to_string(report.limit) + " since the last report");
  }
  return report.believed;
}
