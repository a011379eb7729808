/*
 * Checks the diamond counters a client reports against what the server can account for, awards
 * skill points for stages reached, and reports the counters as JSON. Received and spent totals are
 * stored separately, and a balance is worked out only when a reply is built. Limits and rates come
 * from the server variables document, with a built-in fallback for each.
 */
#include "localserver/PlayerCurrencies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "localserver/DocumentStore.h"
#include "localserver/PlayerRecord.h"
#include "localserver/PlayerStore.h"
#include "localserver/ServerContext.h"
#include "platform/core/Log.h"

namespace PlayerCurrencies {

// The closing nullptr ends the loop in CounterJson, so new keys go before it. Each key listed here
// appears in the reply, as 0 when the player has no row for it.
const char* const kCounterKeys[] = {
    "diamond_received_server", "diamond_spent_server", "diamond_received_local",
    "diamond_spent_local", "diamond_received_achievement", "diamond_received_fairy",
    "relics_received_server", "relics_spent", "seasonal_relics_received", "seasonal_relics_spent",
    "skill_points_received", "skill_points_spent", "max_skill_point_stage",
    "equipment_shards_received", "equipment_shards_spent", "raid_wildcards_received",
    "raid_wildcards_spent", "chest_tokens", "research_points_received", "research_points_spent",
    "research_points_card_level_spent", "gorak_points", nullptr};

namespace {

constexpr const char* kLog = "currencies";


// Whole days since the "MM/dd/yyyy HH:mm:ss" registration time; 0 when it does not read.
long long DaysSince(const std::string& createdAt, std::chrono::system_clock::time_point now) {
  std::tm when{};
  if (std::sscanf(createdAt.c_str(), "%d/%d/%d %d:%d:%d", &when.tm_mon, &when.tm_mday,
                  &when.tm_year, &when.tm_hour, &when.tm_min, &when.tm_sec) != 6) {
    return 0;
  }
  // std::tm counts months from 0 and years from 1900, so "01/05/2026 00:00:00" becomes month 0,
  // year 126. timegm then reads the fields as UTC, whatever the machine's time zone.
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  const std::time_t created = timegm(&when);
  const std::time_t current = std::chrono::system_clock::to_time_t(now);
  // Part days are dropped: 36 hours count as 1. A registration time ahead of the clock gives 0,
  // not a negative count.
  return std::max<long long>(0, (current - created) / 86400);
}

}  // namespace

// Takes a JSON number or a text that is wholly a number, so 12, "12" and "1e3" pass while "12a"
// and 1.5 give none. Negative whole numbers pass too, so callers must do their own lower check.
std::optional<long long> WholeField(const platform::Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key)) return std::nullopt;
  const platform::Json& value = body[key];
  double number = 0;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't read, so the end must be the end of the text.
    // An empty text would meet that condition as well and needs its own test.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The range is checked before the cast, because converting a double that doesn't fit an integer
  // is undefined.
  if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 2e9) {
    return std::nullopt;
  }
  return static_cast<long long>(number);
}

// Reads the document on each call and takes the first value column: the line "key,2,3" gives 2.
// The fallback serves for a missing document, a missing key or an unreadable value.
double ServerVar(DocumentStore& documents, const std::string& key, double fallback) {
  std::optional<std::string> text = documents.Read("ServerVarsInfo");
  if (!text) return fallback;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    // The comma belongs to the prefix, so a key doesn't match a longer one that begins with it.
    // The first matching line decides, even when its value is unreadable.
    if (line.rfind(key + ",", 0) != 0) continue;
    std::string rest = line.substr(key.size() + 1);
    std::string first = rest.substr(0, rest.find(','));
    char* end = nullptr;
    double value = std::strtod(first.c_str(), &end);
    if (!first.empty() && end == first.c_str() + first.size() && std::isfinite(value)) return value;
    platform::LogError(kLog, "ServerVarsInfo: " + key + " does not read as a number");
    return fallback;
  }
  return fallback;
}

// Each reported field is optional and is judged on its own. The spend comes last because its limit
// includes the received counters accepted just before it.
void ApplyClientDiamondCounters(ServerContext& context, const PlayerRecord& player,
                                const platform::Json& body) {
  std::map<std::string, double> counters = context.players.Currencies(player.playerId);
  std::map<std::string, double> changed;
  // Looking up a missing counter adds it as 0 to this local map only; nothing reaches the store
  // unless it is put in `changed`.
  auto stored = [&counters](const char* key) { return counters[key]; };

  if (auto local = WholeField(body, "diamond_received_local")) {
    const double base = ServerVar(context.documents, "localDiamondRewardBase", 50);
    const double step = ServerVar(context.documents, "localDiamondRewardInc", 5);
    // With the fallbacks 50 and 5, a player registered 10 days ago may have 50 + 5 * 10 = 100
    // local diamonds. A claim of 130 is logged and cut to 100, not refused.
    const double allowance =
        base + step * static_cast<double>(DaysSince(player.createdAt, context.now()));
    double accepted = std::min(static_cast<double>(*local), allowance);
    if (static_cast<double>(*local) > allowance) {
      platform::LogError(kLog, "player " + player.playerId + " claims " +
                                   std::to_string(*local) + " local diamonds; allowance is " +
                                   std::to_string(static_cast<long long>(allowance)));
    }
    if (accepted > stored("diamond_received_local")) {
      // Written to `counters` as well as `changed`, so that the spend check below already counts
      // the new amount.
      changed["diamond_received_local"] = counters["diamond_received_local"] = accepted;
    }
  }
  // Achievement diamonds only ever grow.
  if (auto achievement = WholeField(body, "diamond_received_achievement")) {
    if (*achievement > stored("diamond_received_achievement")) {
      changed["diamond_received_achievement"] = counters["diamond_received_achievement"] =
          static_cast<double>(*achievement);
    }
  }
  // A local spend is accepted only as far as the diamonds received cover it.
  if (auto spent = WholeField(body, "diamond_spent_local")) {
    const double received = stored("diamond_received_server") + stored("diamond_received_local") +
                            stored("diamond_received_achievement") +
                            stored("diamond_received_fairy");
    // With 300 diamonds received in all and 50 spent on the server, the room is 250, and a
    // reported local spend of 400 is cut to that.
    const double room = std::max(0.0, received - stored("diamond_spent_server"));
    double accepted = std::min(static_cast<double>(*spent), room);
    if (static_cast<double>(*spent) > room) {
      platform::LogError(kLog, "player " + player.playerId + " reports " + std::to_string(*spent) +
                                   " local diamonds spent; only " +
                                   std::to_string(static_cast<long long>(room)) + " were granted");
    }
    if (accepted > stored("diamond_spent_local")) changed["diamond_spent_local"] = accepted;
  }
  // Raised, never set: a request overtaken by a later one must not lower what that one raised.
  if (!changed.empty()) context.players.RaiseCurrencies(player.playerId, changed);
}

platform::Json CounterJson(ServerContext& context, const std::string& playerId) {
  std::map<std::string, double> counters = context.players.Currencies(playerId);
  platform::Json reply = platform::Json::object();
  for (const char* const* key = kCounterKeys; *key; ++key) {
    const double value = counters[*key];
    // Relic counters may hold fractions and are sent as they are; the others are cut to whole
    // numbers.
    const bool relic = std::string(*key).find("relics") != std::string::npos;
    if (relic) {
      reply[*key] = value;
    } else {
      reply[*key] = static_cast<long long>(value);
    }
  }
  // A spent total above the received one shows as 0, never as a negative balance.
  reply["relics"] =
      std::max(0.0, counters["relics_received_server"] - counters["relics_spent"]);
  reply["seasonal_relics"] =
      std::max(0.0, counters["seasonal_relics_received"] - counters["seasonal_relics_spent"]);
  return reply;
}

// Pays for thresholds between the highest stage already paid for and the one now reached, then
// returns the counters whether or not anything changed.
platform::Json CollectSkillPoints(ServerContext& context, const std::string& playerId, int stage) {
  const long long min =
      static_cast<long long>(ServerVar(context.documents, "skillPointsStageMin", 51));
  // At least 1, since the step is a divisor in the threshold count.
  const long long step =
      std::max(1LL, static_cast<long long>(ServerVar(context.documents, "skillPointsStageDelta", 500)));
  const long long cap =
      static_cast<long long>(ServerVar(context.documents, "skillPointsPrestigeMax", 200000));
  std::map<std::string, double> counters = context.players.Currencies(playerId);
  const long long last = static_cast<long long>(counters["max_skill_point_stage"]);
  const long long reached = std::min<long long>(stage, cap);
  // Thresholds at min, min + step, ...: how many lie at or below a stage.
  auto thresholdsUpTo = [min, step](long long s) { return s < min ? 0 : (s - min) / step + 1; };
  // With min 51 and step 500 the thresholds are 51, 551, 1051 and so on. Going from stage 51 to
  // 1100 gives 3 - 1 = 2 points.
  const long long earned = std::max(0LL, thresholdsUpTo(reached) - thresholdsUpTo(last));
  // Only a stage above the stored one writes, so repeating a stage pays nothing. The stage moves
  // up even when no point was earned.
  if (reached > last) {
    std::map<std::string, double> changed;
    changed["max_skill_point_stage"] = static_cast<double>(reached);
    changed["skill_points_received"] = counters["skill_points_received"] + earned;
    // SetCurrencies stores both values in one transaction, so the points can't be saved without
    // the stage that marks them as paid.
    context.players.SetCurrencies(playerId, changed);
  }
  return CounterJson(context, playerId);
}

}  // namespace PlayerCurrencies
