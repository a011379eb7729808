// Prestige on the server: it pays the relics of the stage by the client's own formula, but of no
// stage beyond the one it believes the run reached, once per prestige count, with the bonuses
// the server itself knows of (the new player's days, the running events, the season's seasonal
// relics, the first prestige's equipment); it keeps the uploaded save and answers the start of
// the next run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "data/InfoDoc.h"
#include "formulas/ArtifactFormulas.h"
#include "formulas/PrestigeRelicFormula.h"
#include "foundation/ZVDouble.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/ChallengeTournament.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/SkillTreeServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ReportedStages.h"
#include "localserver/core/StageBound.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/economy/TomeServer.h"
#include "localserver/events/TournamentServer.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "prestige";

RelicFormulaVars RelicVars(DocumentStore& documents) {
  using PlayerCurrencies::ServerVar;
  RelicFormulaVars v;
  v.relicsStageMax = static_cast<int>(ServerVar(documents, "relicsStageMax", v.relicsStageMax));
  v.relicStageOffset = ServerVar(documents, "relicStageOffset", v.relicStageOffset);
  v.relicStageMult1 = ServerVar(documents, "relicStageMult1", v.relicStageMult1);
  v.relicStageMult2 = ServerVar(documents, "relicStageMult2", v.relicStageMult2);
  v.relicStageMult3 = ServerVar(documents, "relicStageMult3", v.relicStageMult3);
  v.relicStageBase = ServerVar(documents, "relicStageBase", v.relicStageBase);
  v.relicStageBase2 = ServerVar(documents, "relicStageBase2", v.relicStageBase2);
  v.relicStageExpo = ServerVar(documents, "relicStageExpo", v.relicStageExpo);
  v.relicStageExpo2 = ServerVar(documents, "relicStageExpo2", v.relicStageExpo2);
  v.relicStageExpo3 = ServerVar(documents, "relicStageExpo3", v.relicStageExpo3);
  v.relicStageExpoMax3 = ServerVar(documents, "relicStageExpoMax3", v.relicStageExpoMax3);
  return v;
}

SeasonalRelicFormulaVars SeasonalVars(DocumentStore& documents) {
  using PlayerCurrencies::ServerVar;
  SeasonalRelicFormulaVars v;
  v.seasonalRelicStageMult = ServerVar(documents, "seasonalRelicStageMult", v.seasonalRelicStageMult);
  v.seasonalRelicStageBase = ServerVar(documents, "seasonalRelicStageBase", v.seasonalRelicStageBase);
  v.seasonalRelicStageOffset =
      ServerVar(documents, "seasonalRelicStageOffset", v.seasonalRelicStageOffset);
  v.seasonalRelicStageExpMult =
      ServerVar(documents, "seasonalRelicStageExpMult", v.seasonalRelicStageExpMult);
  return v;
}

// The counter of a season's seasonal relic multiplier steps; a new season starts at none.
std::string SeasonalStepsKey(int64_t seasonId) {
  return "seasonal_relic_multiplier_" + std::to_string(seasonId);
}

// Steps rounded down, never below none nor beyond a whole number.
int64_t WholeSteps(double value) {
  if (!(value > 0)) return 0;
  if (value >= 9e15) return static_cast<int64_t>(9e15);
  return static_cast<int64_t>(std::floor(value));
}

// What the held seasonal artifacts of the prestige's seasonal relic bonus multiply those relics
// by, as the device posts them: each one with a level by one plus its effect at that level.
ZVDouble SeasonalArtifactFactor(ServerContext& context, const std::string& playerId) {
  ZVDouble factor(1);
  const std::shared_ptr<const InfoDoc> doc = context.documents.Table("EndgameSeasonArtifactInfo");
  if (!doc) return factor;
  std::map<std::string, std::pair<double, double>> effects;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    std::string id, type;
    if (!doc->TryGetCell(row, "ArtifactID", id, false) ||
        !doc->TryGetCell(row, "BonusType", type, false) || type != "SeasonalRelicsFromPrestige") {
      continue;
    }
    double perLevel = 0, growth = 0;
    doc->TryGetCell(row, "EffectPerLevel", perLevel, false);
    doc->TryGetCell(row, "GrowthExpo", growth, false);
    effects.emplace(id, std::make_pair(perLevel, growth));
  }
  for (const PlayerStore::ArtifactRow& held :
       context.players.Artifacts(playerId, "seasonal_artifact")) {
    const auto it = effects.find(held.artifactId);
    if (it == effects.end() || !(held.level > 0)) continue;
    const ZVDouble one =
        ZVDouble(1) + ArtifactFormulas::EffectAtLevel(ZVDouble(held.level), it->second.first,
                                                      it->second.second);
    if (ZVDouble::IsNaN(one) || !(one > ZVDouble::Zero)) {
      platform::LogError(kLog, "seasonal artifact " + held.artifactId + " gives no factor");
      continue;
    }
    factor *= one;
  }
  return factor;
}

// The new player's bonus runs from the registration, which the device is told is its start, for
// newPlayerRelicMultBonusDurationMins.
bool IsNewPlayer(ServerContext& context, const PlayerRecord& player) {
  double registered = 0;
  if (!ParseInvariantTime(player.createdAt, registered)) return false;
  const double minutes =
      PlayerCurrencies::ServerVar(context.documents, "newPlayerRelicMultBonusDurationMins", 10080);
  return static_cast<double>(context.NowUnix()) <= registered + minutes * 60;
}

}  // namespace

std::variant<PrestigePlan, EndpointReply> PlanPrestige(ServerContext& context,
                                                      const EndpointRequest& request,
                                                      bool isJoin) {
  using PlayerCurrencies::ServerVar;
  const PlayerRecord& player = *request.player;
  const platform::Json& body = request.body;
  const std::optional<int64_t> asked = PlayerCurrencies::WholeField(body, "stage");
  if (!asked || *asked < 1)
    return FailedReply({400, "stage must be a whole number of at least 1", {}});
  // The client always sends the count it knows; a prestige without it could never be told
  // from a repeat of the last one.
  const std::optional<int64_t> count = PlayerCurrencies::WholeField(body, "prestige_count");
  if (!count || *count < 0)
    return FailedReply({400, "prestige_count must be a whole number of at least 0", {}});

  // What the confirmed tree's talents add to the relics, as the device adds it: a factor and a
  // share more before the additive multiplier, and whole steps more to that multiplier's gain.
  const double relicFactor =
      SkillTreeServer::HeldTalentFactorD(context, player.playerId, "PrestigeRelic");
  const double relicAdditive =
      SkillTreeServer::HeldTalentBonusD(context, player.playerId, "PrestigeRelicAdditive");
  const double earnedSteps =
      SkillTreeServer::HeldTalentBonusD(context, player.playerId, "AdditiveRelicMultiplierEarned");
  const double seasonalAdditive =
      SkillTreeServer::HeldTalentBonusD(context, player.playerId, "SeasonalRelicAdditive");

  // The record and the count are read together: a prestige that changes either changes the
  // count, and the grant below goes through only while the count is still this one.
  PrestigePlan plan;
  plan.expectedCount = *count;
  PlayerStore::PrestigeRecord& record = plan.record;
  record = context.players.Prestige(player.playerId);
  if (*count != record.prestigeCount) {
    return FailedReply({403, "prestige count is " + std::to_string(record.prestigeCount), {}});
  }
  // A stage beyond the one the server believes for this run pays as that stage.
  int64_t stage = *asked;
  if (stage > record.maxReportedStage) {
    platform::LogWarning(kLog, "player " + player.playerId + " prestiges from " +
                                   std::to_string(stage) + "; the run is believed at " +
                                   std::to_string(record.maxReportedStage));
    stage = record.maxReportedStage;
  }
  plan.stage = stage;
  record.prestigeStage = stage;
  // A tournament is joined from any stage: the join's prestige pays what that stage pays.
  const int64_t minimum =
      static_cast<int64_t>(ServerVar(context.documents, "minimumPrestigeStage", 60));
  if (!isJoin && stage < minimum) {
    return FailedReply({403, "stage is below the prestige stage " + std::to_string(minimum), {}});
  }
  const int64_t seasonMax =
      static_cast<int64_t>(ServerVar(context.documents, "maximumPrestigesDuringASeason", 25000));
  if (record.prestigeCount >= seasonMax) {
    return FailedReply({406, "the most prestiges of a season are reached", {}});
  }
  const SeasonServer::PrestigeBoosts boosts =
      SeasonServer::PrestigeBoostsOf(context, player.playerId, record.prestigeCount);
  // The additive relic multiplier grows by its base steps when the run passed the farm stage:
  // times the new player's factor in the player's first days, else the additive event's.
  const int64_t additiveMax =
      static_cast<int64_t>(ServerVar(context.documents, "additiveRelicMultiplierMax", 50000));
  // A held talent adds its whole steps, as the device adds them.
  const int64_t steps =
      static_cast<int64_t>(ServerVar(context.documents, "advancedRelicMultiplierFarmIncrBy", 5)) +
      static_cast<int64_t>(std::clamp(earnedSteps, -1e9, 1e9));
  const double farmPercent =
      ServerVar(context.documents, "advancedStartPrestigeFarmStagePercentage", 0.98);
  const double maxPercent =
      ServerVar(context.documents, "additiveRelicMultPrestigeMaxPercent", 1.0);
  const double stepFactor =
      IsNewPlayer(context, player) ? ServerVar(context.documents, "newPlayerRelicMultMp", 5)
                                   : boosts.additiveBoost;
  const int64_t gain = std::min(WholeSteps(static_cast<double>(steps) * stepFactor),
                                std::max(int64_t{0}, additiveMax - record.additiveRelicMultiplier));
  int64_t required = std::numeric_limits<int64_t>::max();
  if (maxPercent > 0) {
    required = WholeSteps(
        std::ceil(static_cast<double>(record.additiveRelicMultiplier + gain) / maxPercent));
  }
  required =
      std::max(static_cast<int64_t>(std::floor(record.maxPrestigeStage * farmPercent)), required);
  if (stage >= required) record.additiveRelicMultiplier += gain;

  const double rush = ServerVar(context.documents, "stageRushToRelicMultiplier", 0.00017);
  const ZVDouble base =
      PrestigeRelicFormula::BaseRelics(static_cast<int>(stage), RelicVars(context.documents));
  const ZVDouble relics = ZVDouble::Ceiling(
      ZVDouble(relicFactor) * base * ZVDouble(1.0 + relicAdditive) *
      ZVDouble(1.0 + rush * static_cast<double>(record.additiveRelicMultiplier)) *
      ZVDouble(boosts.onlyPrestigeRelic));
  const double relicAmount = static_cast<double>(relics);

  // Seasonal relics, while the player's season runs: the stage's base and its bonus by the
  // device's own rule. The multiplier's steps after this prestige (which adds its steps from the
  // farm stage on, up to the season's daily most) count once a factor, a share more or held steps
  // open the bonus.
  int64_t seasonalSteps = 0;
  double seasonalRelics = 0;
  if (boosts.seasonId > 0) {
    const std::string stepsKey = SeasonalStepsKey(boosts.seasonId);
    const auto held = static_cast<int64_t>(context.players.Currencies(player.playerId)[stepsKey]);
    const int64_t incr = static_cast<int64_t>(
        ServerVar(context.documents, "seasonalRelicMultiplierFarmIncrBy", 5));
    const int64_t most =
        boosts.daysInSeason * incr *
        static_cast<int64_t>(ServerVar(context.documents, "seasonalRelicMultiplierPrestigeMaxDaily", 10));
    const double seasonalFarm =
        ServerVar(context.documents, "seasonalRelicMuliplierPrestigeFarmStagePercent", 0.99);
    seasonalSteps = held;
    if (stage >= static_cast<int64_t>(std::floor(record.maxPrestigeStage * seasonalFarm)) &&
        held < most) {
      seasonalSteps = std::min(held + incr, most);
    }
    // The held seasonal artifacts and the running event multiply; the held talents add a share.
    SeasonalRelicBonuses bonuses;
    bonuses.fromPrestige = SeasonalArtifactFactor(context, player.playerId) *
                           ZVDouble(boosts.seasonalRelicsFromPrestige);
    bonuses.additive = ZVDouble(seasonalAdditive);
    bonuses.heldSteps = static_cast<int>(std::clamp<int64_t>(held, 0, 1 << 30));
    bonuses.countedSteps = static_cast<int>(std::clamp<int64_t>(seasonalSteps, 0, 1 << 30));
    bonuses.stepBase = ServerVar(context.documents, "seasonalRelicMultiplierBase", 1.0053);
    const ZVDouble amount = PrestigeRelicFormula::SeasonalRelicsOfPrestige(
        ZVDouble(PrestigeRelicFormula::BaseSeasonalRelics(static_cast<int>(stage),
                                                          SeasonalVars(context.documents))),
        bonuses);
    seasonalRelics = static_cast<double>(amount);
    if (!std::isfinite(seasonalRelics) || seasonalRelics < 0) seasonalRelics = 0;
    record.counterDeltas[stepsKey] = static_cast<double>(seasonalSteps - held);
    record.counterDeltas["seasonal_relics_received"] = seasonalRelics;
  }

  // Skill points: one for each multiple of the delta passed since the last paid stage.
  const int64_t delta =
      static_cast<int64_t>(ServerVar(context.documents, "skillPointsPrestigeDelta", 50));
  const int64_t cap =
      static_cast<int64_t>(ServerVar(context.documents, "skillPointsPrestigeMax", 200000));
  const int64_t paidUpTo = std::min(stage, cap);
  int64_t skillPoints = 0;
  if (delta > 0)
    skillPoints = std::max(int64_t{0}, paidUpTo / delta - record.skillPointStage / delta);
  record.skillPointStage = std::max(record.skillPointStage, paidUpTo);

  record.maxPrestigeStage = std::max(record.maxPrestigeStage, stage);
  const int64_t runStart = record.startStage;
  record.startStage = 1;
  // A challenge run's next run starts at the share of the stage its bonuses remember, as the
  // device shows it: never past the advanced start's share of the stage.
  if (const double memory = ChallengeRunBonus(context, player.playerId, "MemoryClan"); memory > 0) {
    const auto most =
        static_cast<float>(ServerVar(context.documents, "advancedStartMaxStagePercentage", 1.0));
    const float share = std::clamp(static_cast<float>(memory), 0.0f, std::max(most, 0.0f));
    const double remembered = std::floor(static_cast<double>(share) * static_cast<double>(stage));
    const double cap = std::floor(most * static_cast<float>(stage));
    record.startStage = std::max<int64_t>(1, static_cast<int64_t>(std::min(remembered, cap)));
  }
  record.lastPrestige = FormatInvariantTime(context.now());
  std::string save;
  if (body.contains("save_string") && body["save_string"].is_string()) {
    save = body["save_string"].get<std::string>();
  }
  plan.relics = relicAmount;
  plan.skillPoints = skillPoints;
  plan.save = save.empty() ? player.saveString : save;
  // Gorak souls: what the device says the run earned, bounded by the server's own reckoning.
  const long long sentSouls =
      PlayerCurrencies::WholeField(body, "prestige_gorak_souls_collected").value_or(0);
  plan.today = TomeServer::Today(context);
  plan.souls = [&context, sentSouls, stage, runStart, today = plan.today](
                   const PlayerStore::TomeRecord& tome,
                   const std::map<std::string, double>&) -> std::optional<PlayerStore::TomeChange> {
    const int granted = TomeServer::PrestigeSouls(context, tome, sentSouls, stage, runStart, today);
    if (granted <= 0) return std::nullopt;
    PlayerStore::TomeChange change;
    change.writeState = true;
    change.state = tome;
    change.state.soulsToday = (tome.soulsDay == today ? tome.soulsToday : 0) + granted;
    change.state.soulsDay = today;
    change.counterDeltas["gorak_souls_collected"] = granted;
    return change;
  };

  platform::Json& reply = plan.reply;
  reply["start_stage"] = record.startStage;
  reply["relics_received_prestige"] = relicAmount;
  reply["seasonal_relics_received_prestige"] = seasonalRelics;
  reply["additive_relic_multiplier"] = record.additiveRelicMultiplier;
  reply["seasonal_relic_multiplier"] = seasonalSteps;
  reply["last_skill_point_collection_stage"] = record.skillPointStage;
  reply["max_prestige_stage"] = record.maxPrestigeStage;
  reply["prestige_count"] = *count + 1;
  reply["season_prestige_count"] = *count + 1;
  reply["holiday_currency_received"] = 0;
  reply["daily_boosted_prestige_count"] = 0;
  reply["tournament_glory"] = 0;
  reply["join_season_error"] = false;
  platform::Json rewards = platform::Json::array();
  if (skillPoints > 0) {
    rewards.push_back({{"item_type", "skill_point"}, {"data", {{"count", skillPoints}}}});
  }
  reply["rewards"] = rewards;
  return plan;
}

// firstPrestigeEquipmentAmount pieces at the level of the stage prestiged from.
PlayerStore::EquipmentDecision FirstPrestigeEquipment(ServerContext& context,
                                                      const PlayerRecord& player,
                                                      PrestigePlan& plan) {
  const int count = static_cast<int>(
      std::clamp(PlayerCurrencies::ServerVar(context.documents, "firstPrestigeEquipmentAmount", 3),
                 0.0, 20.0));
  if (plan.expectedCount != 0 || count < 1) return nullptr;
  return [&context, &player, &plan, count](const PlayerStore::EquipmentState& state,
                                           const std::map<std::string, double>&)
             -> std::optional<PlayerStore::EquipmentChange> {
    plan.firstEquipment = platform::Json::array();
    PlayerStore::EquipmentChange change;
    std::optional<platform::Json> given =
        EquipmentServer::AddDrawnPieces(context, player, count, plan.stage, state, change);
    if (!given) {
      platform::LogError(kLog, "no equipment to give the first prestige of " + player.playerId);
      return std::nullopt;
    }
    plan.firstEquipment = std::move(*given);
    return change;
  };
}

void AddFirstPrestigeEquipment(PrestigePlan& plan) {
  for (const platform::Json& item : plan.firstEquipment) plan.reply["rewards"].push_back(item);
}

namespace {

EndpointReply Prestige(ServerContext& context, const EndpointRequest& request) {
  std::variant<PrestigePlan, EndpointReply> planned = PlanPrestige(context, request, false);
  if (auto* refused = std::get_if<EndpointReply>(&planned)) return *refused;
  PrestigePlan& plan = std::get<PrestigePlan>(planned);
  const PlayerRecord& player = *request.player;
  // The first prestige gives its equipment with it, once: only one prestige finds the count at
  // none.
  const PlayerStore::EquipmentDecision firstEquipment = FirstPrestigeEquipment(context, player, plan);
  // A prestige during a holiday event earns its currency with it, once for this count.
  HolidayServer::PrestigeCredit holiday;
  HolidayServer::PlanPrestigeCredit(context, player.playerId, plan.expectedCount + 1, holiday);
  if (!context.players.RecordPrestige(player.playerId, plan.record, plan.expectedCount, plan.save,
                                      plan.relics, plan.skillPoints, NowSeconds(context),
                                      &plan.souls, &firstEquipment, &holiday.write)) {
    // Another prestige of the same count went first.
    const int64_t now = context.players.Prestige(player.playerId).prestigeCount;
    return FailedReply({403, "prestige count is " + std::to_string(now), {}});
  }
  AddFirstPrestigeEquipment(plan);
  platform::Json reply = PlayerCurrencies::CounterJson(context, player.playerId);
  for (auto& [key, value] : plan.reply.items()) reply[key] = value;
  TomeServer::AddSoulKeys(context.players.Currencies(player.playerId),
                          context.players.Tome(player.playerId), plan.today, reply);
  // A prestige during a running tournament keeps its honour.
  reply["tournament_glory"] = TournamentServer::RunningGlory(context, player.playerId);
  // A prestige past the join stage during a season joins it.
  SeasonServer::AddPrestigeKeys(context, player.playerId, reply);
  // The equipment farming counters the device starts its new run with.
  EquipmentServer::AddPrestigeKeys(context, player.playerId, reply);
  holiday.AddKeys(reply);
  return {200, reply};
}

}  // namespace

void AddPrestigeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Prestige, AddPrestigeEndpoints);

void AddPrestigeEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/prestige/prestige", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Prestige(context, r); });
}
