/*
 * Builds the limits for how far a player's stage may plausibly advance, and applies them to a
 * reported stage. ReadStageBound turns server variables into bounded numbers at once, and leaves
 * the talent and passive skill tables to callbacks that read their documents when called.
 * NoteReportedStage gathers the current time, the registration time and a fresh bound, passes them
 * to the player store, and returns the stage the store believes.
 */
#include "localserver/core/ReportedStages.h"

#include <algorithm>
#include <chrono>
#include <limits>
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

// The bound's own initial values go into the list beside their keys, and the results are then
// written back over them with limits applied. The three callbacks capture the document store by
// reference, so the store must outlive the returned bound and its copies.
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
                  {"maxStage", static_cast<double>(battle.maxStage)},
                  {"petXpRequiredToLevel", bound.petXpPerLevel},
                  {"daggerCycloneStageSkipMult", bound.daggerCycloneFactor}});
  // Indexing a std::map with a key it lacks adds a 0 instead of failing, so a key misspelled here
  // or below would silently read as 0.
  const double seconds = vars["spawnInvulnerabilityDuration"];
  if (seconds <= 0) {
    // Nothing is assigned in this branch, so killSeconds keeps its initial value. The 0.3 in the
    // message is plain text and has to follow if that initial value changes.
    platform::LogError("stages", "spawnInvulnerabilityDuration must be above 0; using 0.3");
  } else {
    battle.killSeconds = seconds;
  }
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined. The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
  auto whole = [&](const char* key, double low, double high) {
    return static_cast<int>(std::clamp(vars[key], low, high));
  };
  battle.skipBossSeconds = std::max(0.0, vars["specialMonsterInvulnerableSecs"]);
  battle.skipBossStages = whole("stageSkipMonsterMaxStageSkipAmount", 0, 1e6);
  battle.skipBossShare = std::max(0.0, vars["stageSkipMonsterMaxStagePercent"]);
  // The wave numbers may be negative, unlike the skip settings above, which stop at 0.
  battle.waveBase = whole("monsterCountBase", -1e6, 1e6);
  battle.waveIncrease = whole("monsterCountInc", -1e6, 1e6);
  battle.waveStageDelta = whole("monsterCountStageDelta", -1e9, 1e9);
  bound.margin = std::max(0.0, vars["stageReportMargin"]);
  bound.offlineFraction = std::max(0.0, vars["inactiveMaxStageDefault"]);
  // The two waits add up: 300 and 300 seconds give 600.
  bound.offlineAfterSeconds =
      vars["inactiveMinimumSneakTimeSeconds"] + vars["inactiveSneakTimeSeconds"];
  // At least stage 1 always remains, and 2e9 still fits a 32-bit signed integer.
  battle.maxStage = static_cast<int64_t>(std::clamp(vars["maxStage"], 1.0, 2e9));
  bound.petXpPerLevel = std::max(1.0, vars["petXpRequiredToLevel"]);
  bound.daggerCycloneFactor = std::max(0.0, vars["daggerCycloneStageSkipMult"]);
  // Nothing is read until the callback runs. The parser inside captures nothing, so its result
  // depends on the document text alone; keep it so, as a value from outside would not show in the
  // text.
  bound.offlineOverrides = [&documents] {
    return documents.Parsed<StageBound::OfflineOverrides>(
        "SkillTreeInfo2.0", [](const std::string& text) {
          const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", text);
          std::vector<std::pair<std::string, double>> overrides;
          for (int row = 0; row < doc.GetRowCount(); ++row) {
            if (doc.GetCellString(row, "BonusTypeD", false) != "InactiveMaxStageOverride") continue;
            const std::string talent = doc.GetCellString(row, "TalentID", false);
            // A bad amount costs only its own row; the talents after it are still read. Negative
            // amounts are accepted here, unlike in the skip sources below.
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
  // Reads the same document as the callback above into another result type. One row can add
  // several sources: one for each of its A, B and C bonuses that gives daggers, and one more for a
  // listed bonus in column D.
  bound.splashSources = [&documents] {
    return documents.Parsed<StageBound::SplashSources>(
        "SkillTreeInfo2.0", [](const std::string& text) {
          // Names must match exactly, including case. A column D bonus that is not in this set
          // adds no source and logs nothing, so a new kind of skip has to be listed here to count.
          static const std::set<std::string, std::less<>> kSkips = {
              "StageSkip",           "PetAttackStageSkip",       "PetQTEStageSkip",
              "DualPetStageSkip",    "DualPetStageSkipMult",     "BurstSkillStageSkip",
              "BurstSkillStageSkipMult", "ShadowCloneStageSkip", "ShadowCloneStageSkipMult",
              "ClanShipStageSkip",   "ThunderVolleyStageSkip",   "UltraDaggerStageSkip",
              "GoldGunStageSkip",    "GoldenMissileStageSkip",   "TwilightFairyStageSkip",
              "GorakSkip",           "GorakSkipMult",            "PetAttackGorakSkip",
              "BurstSkillGorakSkip", "ShadowCloneGorakSkip",     "ClanShipGorakSkip",
              "UltraDaggerGorakSkip", "GoldGunGorakSkip", "UltraDaggerTargetComboStageSkip",
              "StageSkipMonsterAmountMult", "PortarAboveMSOverride", "AnyContractMonsterCount",
              // Lowers the thresholds of the passive skills that give skips.
              "PassiveSkillCostReduction"};
          const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", text);
          StageBound::SplashSources sources;
          for (int row = 0; row < doc.GetRowCount(); ++row) {
            // The daggers a talent gives grow with its level: the most its levels give.
            for (const char letter : {'A', 'B', 'C'}) {
              const std::string column = std::string("BonusType") + letter;
              if (doc.GetCellString(row, column, false) != "UltraDaggerCount") continue;
              double most = 0;
              // The columns are named by letter and level, A0, A1 and so on, and the loop ends at
              // the first name the document lacks. Cells of 1, 3 and 2 give 3. Unreadable cells
              // are passed over without a message, and since the search starts from 0, the result
              // is never negative.
              for (int level = 0; doc.ColumnIndex(std::string(1, letter) + std::to_string(level)) >= 0;
                   ++level) {
                const std::optional<double> amount = DecimalNumber::Parse(
                    doc.GetCellString(row, std::string(1, letter) + std::to_string(level), false));
                if (amount && std::isfinite(*amount)) most = std::max(most, *amount);
              }
              sources.push_back({doc.GetCellString(row, "TalentID", false), "UltraDaggerCount", most});
            }
            const std::string type = doc.GetCellString(row, "BonusTypeD", false);
            if (kSkips.count(type) == 0) continue;
            const std::string talent = doc.GetCellString(row, "TalentID", false);
            const std::optional<double> amount =
                DecimalNumber::Parse(doc.GetCellString(row, "BonusAmountD", false));
            // Zero is a valid amount and is kept; a negative one is logged and dropped.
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
  bound.passiveSkills = [&documents] {
    return documents.Parsed<StageBound::PassiveSkills>(
        "PassiveSkillInfo", [](const std::string& text) {
          const InfoDoc doc = InfoDocs::ParseInfoDoc("PassiveSkillInfo", text);
          StageBound::PassiveSkills skills;
          std::set<std::string, std::less<>> seen;
          for (int row = 0; row < doc.GetRowCount(); ++row) {
            StageBound::PassiveSkill skill;
            skill.id = doc.GetCellString(row, "PassiveSkillID", false);
            // The first row of an id wins: insert reports false for an id already seen, and that
            // row is skipped before its other cells are read.
            if (skill.id.empty() || skill.id == "None" || !seen.insert(skill.id).second) continue;
            skill.upgradeType = doc.GetCellString(row, "UpgradeType", false);
            skill.type = doc.GetCellString(row, "BonusType", false);
            const std::optional<double> top =
                DecimalNumber::Parse(doc.GetCellString(row, "MaxLevel", false));
            // A missing or unreadable top level becomes 0, without a message.
            skill.maxLevel = top && std::isfinite(*top) ? static_cast<int>(std::clamp(*top, 0.0, 1e6)) : 0;
            // The columns run until a cell is missing, blank or "-"; a cell that is no number is
            // passed over. A threshold passed over never pays its level here: the level before
            // is the most it is counted at.
            auto column = [&](char letter, auto&& take) {
              for (int i = 0;; ++i) {
                const std::string name = std::string(1, letter) + std::to_string(i);
                if (doc.ColumnIndex(name) < 0) break;
                const std::string cell = doc.GetCellString(row, name, false);
                const size_t first = cell.find_first_not_of(" \t");
                if (first == std::string::npos) break;
                // The test above found a character that is not blank, so the second search finds
                // one too. For " 12 " the first is at 1 and the last at 2, which leaves "12".
                const std::string trimmed =
                    cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
                if (trimmed == "-") break;
                take(DecimalNumber::Parse(trimmed));
              }
            };
            bool bad = false;
            column('C', [&](std::optional<double> v) {
              if (!v || !std::isfinite(*v)) {
                bad = true;
                // The placeholder keeps later thresholds at their own index. At 2147483647 it lies
                // above the 2e9 that readable cells are clamped to, so it is higher than any of
                // them.
                skill.thresholds.push_back(std::numeric_limits<int32_t>::max());
              } else {
                skill.thresholds.push_back(static_cast<int64_t>(std::clamp(*v, -2e9, 2e9)));
              }
            });
            column('A', [&](std::optional<double> v) {
              if (!v || !std::isfinite(*v)) {
                bad = true;
              } else {
                skill.amounts.push_back(*v);
              }
            });
            // Both columns share the flag, so a skill gets one message however many of its cells
            // are bad.
            if (bad) platform::LogError("stages", "passive skill " + skill.id + ": a cell is no number");
            skills.push_back(std::move(skill));
          }
          return skills;
        });
  };
  return bound;
}

// Takes the time from the context's clock, not directly from the system, and keeps fractions of a
// second.
double NowSeconds(const ServerContext& context) {
  return std::chrono::duration<double>(context.now().time_since_epoch()).count();
}

// Callers should go on with the returned stage rather than the one they passed in, as the two may
// differ.
int64_t NoteReportedStage(ServerContext& context, const PlayerRecord& player, int64_t stage) {
  const double now = NowSeconds(context);
  double registered = now;
  // Setting the value again after a failed parse makes the fallback hold whatever the parser left
  // behind. The player then counts as registered just now, with no time passed since.
  if (!ParseInvariantTime(player.createdAt, registered)) registered = now;
  const PlayerStore::StageReport report = context.players.ReportStage(
      player.playerId, stage, now, registered, ReadStageBound(context.documents));
  // Exceeding the limit only adds a warning here; the report has already gone to the store, and
  // the request is not refused at this point.
  if (report.reported > report.limit) {
    platform::LogWarning("stages", "player " + player.playerId + " reports stage " +
                                       std::to_string(report.reported) +
                                       "; the rules allow at most " +
                                       std::to_string(report.limit) + " since the last report");
  }
  return report.believed;
}
