// Regular tournaments on the server: a repeating schedule from the documents, a join that is a
// prestige and a seat in a bracket of players of like progress, score reports bounded by the
// last accepted stage plus the offline cap and by the fastest play since it, boards ranked by stage, honour and the earlier
// report, retirement, and the prizes of the rank paid once. Every change is one transaction over
// the shared tournament tables; prices and prizes come from the same documents as the client's.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/HeroCollection.h"
#include "localserver/economy/PetServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ReportedStages.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/economy/TomeServer.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/events/TournamentServer.h"
#include "localserver/storage/StoreDatabase.h"
#include "localserver/storage/TournamentTables.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
constexpr const char* kLog = "tournaments";
// The prize table a bracket plays for follows the stage its players prestiged from.
constexpr int64_t kPrizeIdStages[] = {0, 1000, 4000};

struct Schedule {
  int64_t epoch = 0;
  int64_t period = 0;
  int64_t duration = 0;
  int64_t rewardsKept = 0;
  int64_t joinReduction = 0;
  int64_t bracketSize = 0;
  int64_t offlineCap = 0;
};

Schedule ReadSchedule(DocumentStore& documents) {
  // 2026-01-01 00:00 UTC; a tournament every three and a half days that runs for two.
  const std::map<std::string, double> v = PlayerCurrencies::ServerVars(
      documents, {{"tournamentScheduleEpoch", 1767225600},
                  {"tournamentPeriodSeconds", 302400},
                  {"tournamentDurationSeconds", 172800},
                  {"tournamentRewardsKeptSeconds", 86400},
                  {"tournamentJoinReductionSeconds", 60},
                  {"tournamentBracketSize", 50},
                  {"tournamentOfflineStageCap", 60}});
  Schedule s;
  s.epoch = static_cast<int64_t>(v.at("tournamentScheduleEpoch"));
  s.period = std::max<int64_t>(60, static_cast<int64_t>(v.at("tournamentPeriodSeconds")));
  s.duration = std::clamp<int64_t>(static_cast<int64_t>(v.at("tournamentDurationSeconds")), 60,
                                   s.period);
  s.rewardsKept = std::max<int64_t>(0, static_cast<int64_t>(v.at("tournamentRewardsKeptSeconds")));
  s.joinReduction =
      std::clamp<int64_t>(static_cast<int64_t>(v.at("tournamentJoinReductionSeconds")), 0,
                          s.duration - 1);
  s.bracketSize = std::max<int64_t>(1, static_cast<int64_t>(v.at("tournamentBracketSize")));
  s.offlineCap = std::max<int64_t>(1, static_cast<int64_t>(v.at("tournamentOfflineStageCap")));
  return s;
}

// The n-th tournament of the schedule, with the slot of "TournamentScheduleInfo" it takes in
// turn; a missing or empty document gives tournaments without bonus.
TournamentRow Scheduled(DocumentStore& documents, const Schedule& s, int64_t n) {
  TournamentRow t;
  t.id = "T" + std::to_string(n);
  t.startAt = s.epoch + n * s.period;
  t.endAt = t.startAt + s.duration;
  t.rewardsExpireAt = t.endAt + s.rewardsKept;
  t.prizeType = "Type1";
  std::optional<std::string> text = documents.Read("TournamentScheduleInfo");
  if (!text) return t;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("TournamentScheduleInfo", *text);
  const int rows = doc.GetRowCount();
  if (rows == 0) return t;
  const int row = static_cast<int>(((n % rows) + rows) % rows);
  t.bonusType = doc.GetCellString(row, "BonusType", false);
  if (t.bonusType.empty()) t.bonusType = "None";
  t.bonusAmount = doc.TryGetCellOrDefault(row, "BonusAmount", 0.0, false);
  t.prizeType = doc.GetCellString(row, "PrizeType", false);
  if (t.prizeType.empty()) t.prizeType = "Type1";
  t.isSuper = doc.TryGetCellOrDefault(row, "IsSuper", false, false);
  return t;
}

// The tournament whose join window is open at `now`, or the next one to open.
TournamentRow NextJoinable(DocumentStore& documents, const Schedule& s, int64_t now) {
  int64_t n = std::max<int64_t>(0, FloorDiv(now - s.epoch, s.period));
  if (now >= s.epoch + n * s.period + s.duration - s.joinReduction) ++n;
  return Scheduled(documents, s, n);
}

bool JoinOpen(const TournamentRow& t, const Schedule& s, int64_t now) {
  return t.startAt <= now && now < t.endAt - s.joinReduction;
}

int64_t PrizeIdFor(int64_t stage) {
  int64_t id = 1;
  for (size_t i = 0; i < std::size(kPrizeIdStages); ++i) {
    if (stage >= kPrizeIdStages[i]) id = static_cast<int64_t>(i) + 1;
  }
  return id;
}

void AddSeatKeys(const TournamentRow& t, const TournamentSeatRow& seat, Json& out) {
  out["tournament_id"] = t.id;
  out["tournament_start"] = FormatUnixTime(t.startAt);
  out["tournament_end_utc"] = FormatUnixTime(t.endAt);
  out["tournament_rewards_expiry"] = FormatUnixTime(t.rewardsExpireAt);
  out["tournament_bonus_type"] = t.bonusType;
  out["tournament_bonus_amount"] = t.bonusAmount;
  out["tournament_prize_type"] = t.prizeType;
  out["tournament_is_super"] = t.isSuper;
  out["tournament_bracket"] = seat.bracket;
  out["tournament_prize_id"] = seat.prizeId;
  out["tournament_score"] = seat.stage;
  out["tournament_glory"] = seat.glory;
  out["tournament_is_retired"] = seat.retired;
}

void AddNextKeys(const TournamentRow& next, Json& out) {
  out["next_tournament"] = FormatUnixTime(next.startAt);
  out["next_tournament_end"] = FormatUnixTime(next.endAt);
  out["tournament_bonus_type"] = next.bonusType;
  out["tournament_bonus_amount"] = next.bonusAmount;
  out["tournament_prize_type"] = next.prizeType;
  out["tournament_is_super"] = next.isSuper;
}

EndpointReply NotFound(const std::string& why) {
  return FailedReply({404, why, {}});
}

EndpointReply Conflict(const std::string& why) {
  return FailedReply({409, why, {}});
}

// ---- the schedule ----

EndpointReply GetNext(ServerContext& context, const EndpointRequest&) {
  const Schedule s = ReadSchedule(context.documents);
  const TournamentRow next = NextJoinable(context.documents, s, context.NowUnix());
  Json reply = Json::object();
  reply["tournament_id"] = next.id;
  AddNextKeys(next, reply);
  return {200, reply};
}

// ---- joining ----

EndpointReply Join(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const Schedule s = ReadSchedule(context.documents);
  const int64_t now = context.NowUnix();
  const TournamentRow t = NextJoinable(context.documents, s, now);
  if (!JoinOpen(t, s, now)) return Conflict("no tournament is open for joining");

  std::variant<PrestigePlan, EndpointReply> planned = PlanPrestige(context, request, true);
  if (auto* refused = std::get_if<EndpointReply>(&planned)) return *refused;
  PrestigePlan& plan = std::get<PrestigePlan>(planned);

  std::string refusal;
  std::optional<TournamentSeatRow> taken;
  int64_t count = 0;
  const PlayerStore::EquipmentDecision firstEquipment =
      FirstPrestigeEquipment(context, *request.player, plan);
  const PlayerStore::JoinResult result = context.players.JoinTournament(
      playerId, plan.record, plan.expectedCount, plan.save, plan.relics, plan.skillPoints,
      static_cast<double>(now), [&](TournamentTables& tables) -> std::optional<TournamentSeatRow> {
        refusal.clear();
        taken.reset();
        if (tables.Seat(t.id, playerId)) {
          refusal = "the tournament is joined already";
          return std::nullopt;
        }
        // Prizes of an ended tournament wait to be collected before the next is joined.
        if (std::optional<TournamentSeatRow> open = tables.OpenSeat(playerId)) {
          std::optional<TournamentRow> last = tables.Tournament(open->tournamentId);
          if (last && now < last->rewardsExpireAt) {
            refusal = "the last tournament's prizes wait to be collected";
            return std::nullopt;
          }
        }
        tables.EnsureTournament(t);
        TournamentSeatRow seat;
        seat.tournamentId = t.id;
        seat.playerId = playerId;
        seat.prizeId = PrizeIdFor(std::max(plan.stage, plan.record.maxPrestigeStage));
        seat.bracket = tables.BracketWithRoom(t.id, seat.prizeId, s.bracketSize);
        seat.stage = plan.record.startStage;
        seat.glory = tables.Glory(playerId);
        seat.reachedAt = now;
        seat.joinedAt = now;
        seat.startStage = seat.stage;
        count = tables.JoinCount(playerId) + 1;
        taken = seat;
        return seat;
      },
      &plan.souls, &firstEquipment);
  if (result == PlayerStore::JoinResult::NoSeat) return Conflict(refusal);
  if (result == PlayerStore::JoinResult::CountMoved || !taken) {
    const int64_t current = context.players.Prestige(playerId).prestigeCount;
    return FailedReply({403, "prestige count is " + std::to_string(current), {}});
  }
  AddFirstPrestigeEquipment(plan);
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  for (auto& [key, value] : plan.reply.items()) reply[key] = value;
  TomeServer::AddSoulKeys(context.players.Currencies(playerId), context.players.Tome(playerId),
                          plan.today, reply);
  AddSeatKeys(t, *taken, reply);
  reply["start_stage"] = taken->stage;
  reply["tournament_count"] = count;
  platform::LogInfo(kLog, "player " + playerId + " joined " + t.id + " in bracket " +
                              std::to_string(taken->bracket));
  return {200, reply};
}

// ---- scores ----

EndpointReply SaveScore(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::optional<long long> asked = PlayerCurrencies::WholeField(request.body, "stage");
  if (!asked || *asked < 1) return FailedReply({406, "stage must be a whole number of at least 1", {}});
  const Schedule s = ReadSchedule(context.documents);
  StageBound stages = ReadStageBound(context.documents);
  // Below the best stage stage-skip bosses come in a tournament too.
  const int64_t best = context.players.Prestige(playerId).maxPrestigeStage;
  const int64_t now = context.NowUnix();
  std::optional<EndpointReply> out;
  // A score past the bound may have been carried by splash skips: the held talents and the
  // totals of the passive skills are read then, outside the tables' transaction, and the score
  // taken again with them.
  bool splashRead = false, wantsSplash = false;
  auto take = [&](TournamentTables& tables) {
    out.reset();
    wantsSplash = false;
    std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
    std::optional<TournamentRow> t = seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
    if (!seat || !t || now >= t->endAt || now < t->startAt) {
      out = Conflict("no tournament is running for the player");
      return;
    }
    Json reply = Json::object();
    bool surpassed = false;
    if (!seat->retired) {
      // Never lowered, and never raised past the offline cap over the last accepted stage nor
      // past what play reaches from it since it was accepted, or from the seat's start stage
      // since the join (or the tournament's start).
      const double sinceAccepted = static_cast<double>(now - std::max(seat->reachedAt, t->startAt));
      const double sinceJoined = static_cast<double>(now - std::max(seat->joinedAt, t->startAt));
      const int64_t bound =
          std::min(seat->stage + s.offlineCap,
                   stages.RunLimit(seat->stage, sinceAccepted, seat->startStage, sinceJoined, best));
      surpassed = *asked > bound;
      if (surpassed && !splashRead && stages.splashSources) {
        wantsSplash = true;
        return;
      }
      const int64_t accepted = std::min<int64_t>(*asked, bound);
      if (accepted > seat->stage) {
        seat->stage = accepted;
        seat->reachedAt = now;
        tables.PutSeat(*seat);
      }
    }
    reply["stage"] = seat->stage;
    reply["tournament_glory"] = seat->glory;
    reply["tournament_is_retired"] = seat->retired;
    reply["surpassed_max_advancement"] = surpassed;
    out = EndpointReply{200, reply};
  };
  context.players.ChangeTournaments(take);
  if (wantsSplash) {
    context.players.CountHeldSkips(playerId, stages);
    splashRead = true;
    context.players.ChangeTournaments(take);
  }
  if (!out) return Conflict("no tournament is running for the player");
  if (out->status == 200 && out->body.value("surpassed_max_advancement", false)) {
    platform::LogWarning(kLog, "player " + playerId + " reported stage " + std::to_string(*asked) +
                                   " beyond what play reaches since the last accepted one");
  }
  return *out;
}

// ---- boards ----

Json BoardRow(const TournamentBoardRow& row, int64_t rank) {
  return {{"player_code", row.playerCode},     {"name", row.displayName},
          {"country_code", row.countryCode},   {"stage", row.seat.stage},
          {"score", row.seat.stage},           {"tournament_glory", row.seat.glory},
          {"rank", rank},                      {"current_avatar", row.looks.avatar},
          {"avatar_frame_id", row.looks.frame.empty() ? "None" : row.looks.frame},
          {"current_title", row.looks.title}};
}

EndpointReply Leaderboard(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  std::optional<Json> reply;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    reply.reset();
    std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
    std::optional<TournamentRow> t = seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
    if (!seat || !t || now >= t->rewardsExpireAt) return;
    Json list = Json::array();
    Json self = Json::object();
    int64_t rank = 0;
    for (const TournamentBoardRow& row : tables.Board(t->id, seat->bracket)) {
      Json entry = BoardRow(row, ++rank);
      if (row.seat.playerId == playerId) self = entry;
      list.push_back(std::move(entry));
    }
    reply = Json{{"leaderboard", list},       {"player_self", self},
                 {"tournament_open", now < t->endAt}, {"tournament_is_super", t->isSuper},
                 {"tournament_id", t->id},     {"tournament_bracket", seat->bracket}};
  });
  if (!reply) return NotFound("the player is in no tournament");
  return {200, *reply};
}

EndpointReply GetPrizeId(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::optional<long long> asked = PlayerCurrencies::WholeField(request.body, "stage");
  const PlayerStore::PrestigeRecord record = context.players.Prestige(playerId);
  // A stage beyond the one the server believes for the run counts as that one.
  const int64_t stage = std::min<int64_t>(asked.value_or(1), record.maxReportedStage);
  const Schedule s = ReadSchedule(context.documents);
  const TournamentRow next = NextJoinable(context.documents, s, context.NowUnix());
  Json reply = Json::object();
  AddNextKeys(next, reply);
  reply["tournament_prize_id"] = PrizeIdFor(std::max(stage, record.maxPrestigeStage));
  return {200, reply};
}

// ---- prizes ----

// The prizes of a row, as the tournament screens list them, all paid in the transaction that
// closes the seat: a claim that fails at any of them pays none and stays open.
struct Prizes {
  ShopServer::Grant grant;
  int eggs = 0;
  int weapons = 0;         // hero weapons for heroes the server draws
  int fortuneWeapons = 0;  // hero weapons for the hero with the fewest
  std::vector<std::pair<std::string, std::string>> looks;  // ("avatar" or "title", id)
  int equipment = 0;                                       // pieces drawn as a drop draws them
  int perks = 0;                // perk credits, each of a kind drawn as a perk fairy draws it
  int64_t holidayCurrency = 0;  // the running holiday event's, when the tournament falls in it
};

// The perk credits a perk prize draws from, each kind alike.
struct PerkCredit {
  const char* serverId;
  const char* receivedKey;
};
constexpr PerkCredit kPerkCredits[] = {
    {"make_it_rain", "make_it_rain_received"},
    {"make_it_rain_clan", "make_it_rain_clan_received"},
    {"doom", "doom_received"},
    {"power_of_swipe", "power_of_swipe_received"},
    {"double_damage", "double_damage_received"},
    {"mana_potion", "mana_potion_received_server"},
};

// The identifier a look prize names: the first value of its reward text ("Avatar:Avatar12" or
// plainly "Avatar12").
std::string LookId(const std::string& text) {
  const size_t colon = text.find(':');
  std::string id = colon == std::string::npos ? text : text.substr(colon + 1);
  const size_t end = id.find_first_of(";,");
  if (end != std::string::npos) id.resize(end);
  return id;
}

// The prizes of `rank` (0: a sole first place) in the table of the tournament's prize type and
// the seat's prize id.
Prizes PrizesOf(DocumentStore& documents, const TournamentRow& t, int64_t prizeId, int64_t rank) {
  Prizes prizes;
  ShopServer::Grant& grant = prizes.grant;
  const char* name = t.isSuper ? "SuperTournamentRewardInfo" : "TournamentRewardInfo";
  std::optional<std::string> text = documents.Read(name);
  if (!text) {
    platform::LogError(kLog, std::string("no ") + name + " to pay prizes from");
    return prizes;
  }
  const InfoDoc doc = InfoDocs::ParseInfoDoc(name, *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (doc.GetCellString(r, "PrizeType", false) != t.prizeType) continue;
    if (doc.TryGetCellOrDefault(r, "PrizeID", 0, false) != prizeId) continue;
    const int start = doc.TryGetCellOrDefault(r, "StartRank", 0, false);
    const int end = doc.TryGetCellOrDefault(r, "EndRank", 0, false);
    if (rank < start || rank > end) continue;
    auto amount = [&](const char* column) {
      return std::max(0, doc.TryGetCellOrDefault(r, column, 0, false));
    };
    for (const char* column :
         {"ChallengeCurrency", "Diamonds", "SkillPoint", "EquipmentShards", "ChallengePoints"}) {
      grant.Add(column, amount(column));
    }
    if (const int points = amount("GorakPoint"); points > 0) {
      grant.counters["gorak_points"] += points;
      grant.rewards.push_back({{"item_type", "gorak_points"}, {"data", {{"count", points}}}});
    }
    prizes.eggs = std::min(amount("Pet"), 100);
    for (const auto& [column, kind] : {std::pair{"AvatarReward", "avatar"}, {"TitleReward", "title"}}) {
      const std::string id = LookId(doc.GetCellString(r, column, false));
      if (!id.empty()) prizes.looks.emplace_back(kind, id);
    }
    // Both columns of each kind add a prize; 100 bounds a mistyped cell.
    prizes.weapons = std::min(amount("Weapon") + amount("HelperWeapon"), 100);
    prizes.fortuneWeapons = std::min(amount("PremiumWeapon") + amount("FortuneHelperWeapon"), 100);
    // 20 pieces and 100 credits bound a mistyped cell.
    prizes.equipment = std::min(amount("Equipment"), 20);
    prizes.perks = std::min(amount("Perk"), 100);
    prizes.holidayCurrency = amount("HolidayCurrency");
    break;
  }
  return prizes;
}

EndpointReply ClaimReward(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  std::optional<EndpointReply> refused;
  Json rewards = Json::array();
  int64_t paidRank = 0;
  Prizes prizes;
  // A holiday event's currency is a prize only of a tournament that falls in the running event,
  // as the prize lists show it.
  const std::optional<HolidayServer::CurrentEventInfo> holiday =
      HolidayServer::CurrentEvent(context, now);
  const bool holidayRuns = holiday && holiday->startAt <= now && now < holiday->endAt;
  // Drawn pieces come at the level a craft gives at the player's best stage.
  const PlayerStore::PrestigeRecord progress = context.players.Prestige(playerId);
  const int64_t itemStage =
      std::max<int64_t>(1, std::max<int64_t>(progress.maxPrestigeStage, progress.maxReportedStage));
  // Eggs hatch the pets the run's believed stage opens.
  const int64_t petStage = progress.maxReportedStage;
  context.players.ChangeTournamentsPaying(
      playerId,
      [&](TournamentTables& tables, const PlayerStore::EquipmentState& items,
          SqlSession& session) -> std::optional<PlayerStore::EquipmentChange> {
        refused.reset();
        rewards = Json::array();
        prizes = Prizes{};
        std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
        std::optional<TournamentRow> t =
            seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
        if (!seat || !t) {
          refused = NotFound("no tournament prizes to collect");
          return std::nullopt;
        }
        if (now < t->endAt) {
          refused = Conflict("the tournament is still running");
          return std::nullopt;
        }
        seat->claimed = true;
        tables.PutSeat(*seat);
        if (now >= t->rewardsExpireAt) {
          // Gone for good: the seat is closed so that the next tournament can be joined.
          refused = NotFound("the tournament's prizes have expired");
          return std::nullopt;
        }
        if (seat->retired) return std::nullopt;
        int64_t rank = 0;
        for (const TournamentBoardRow& row : tables.Board(t->id, seat->bracket)) {
          ++rank;
          if (row.seat.playerId == playerId) break;
        }
        // Ranks never tie (the earlier report ranks first), so the first place is undisputed.
        paidRank = rank;
        prizes = PrizesOf(context.documents, *t, seat->prizeId, rank == 1 ? 0 : rank);
        for (const auto& [counter, amount] : prizes.grant.counters) {
          tables.AddCounter(playerId, counter, amount);
        }
        rewards = prizes.grant.rewards;
        if (rank == 1) tables.AddGlory(playerId, 1);
        std::map<std::string, int> perks;
        for (int i = 0; i < prizes.perks; ++i) {
          ++perks[kPerkCredits[context.random.Below(std::size(kPerkCredits))].serverId];
        }
        for (const PerkCredit& perk : kPerkCredits) {
          if (perks[perk.serverId] == 0) continue;
          tables.AddCounter(playerId, perk.receivedKey, perks[perk.serverId]);
          rewards.push_back(
              {{"item_type", "perk"},
               {"data", {{"perk_type", perk.serverId}, {"count", perks[perk.serverId]}}}});
        }
        if (prizes.holidayCurrency > 0 && holidayRuns && t->startAt >= holiday->startAt &&
            t->endAt > holiday->startAt) {
          HolidayServer::CreditCurrency(session, holiday->id, playerId, prizes.holidayCurrency);
          rewards.push_back(
              {{"item_type", "holiday_currency"}, {"data", {{"count", prizes.holidayCurrency}}}});
        }
        for (Json& pet :
             PetServer::HatchPrizeEggs(context, session, *request.player, petStage, prizes.eggs)) {
          rewards.push_back(std::move(pet));
        }
        for (const auto& [helper, copies] : HeroCollection::GrantPrizeHelperWeapons(
                 context, session, playerId, prizes.weapons, prizes.fortuneWeapons)) {
          rewards.push_back(
              {{"item_type", "weapon"}, {"data", {{"id", helper}, {"count", copies}}}});
        }
        for (const auto& [kind, id] : prizes.looks) {
          if (!ProfileServer::IsKnown(context, kind, id) ||
              !PlayerStore::GrantCosmetic(session, playerId, kind, id, now)) {
            continue;
          }
          rewards.push_back(kind == "avatar"
                                ? Json{{"item_type", "avatar"}, {"data", {{"avatar_id", id}}}}
                                : Json{{"item_type", "title"}, {"data", {{"title_id", id}}}});
        }
        if (prizes.equipment < 1) return std::nullopt;
        PlayerStore::EquipmentChange change;
        const std::optional<Json> pieces = EquipmentServer::AddDrawnPieces(
            context, *request.player, prizes.equipment, itemStage, items, change);
        if (!pieces) {
          platform::LogError(kLog, "no equipment to draw for a tournament prize of " + playerId);
          return std::nullopt;
        }
        for (const Json& piece : *pieces) rewards.push_back(piece);
        return change;
      });
  if (refused) return *refused;
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = rewards;
  reply["rank"] = paidRank;
  reply["is_processing"] = false;
  return {200, reply};
}

EndpointReply Retire(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  bool running = false;
  context.players.ChangeTournaments([&](TournamentTables& tables) {
    running = false;
    std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
    std::optional<TournamentRow> t = seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
    if (!seat || !t || now >= t->endAt) return;
    running = true;
    if (seat->retired) return;
    seat->retired = true;
    tables.PutSeat(*seat);
  });
  if (!running) return Conflict("no tournament is running for the player");
  return {200, Json{{"tournament_is_retired", true}}};
}

}  // namespace

int64_t TournamentServer::RunningGlory(ServerContext& context, const std::string& playerId) {
  const int64_t now = context.NowUnix();
  int64_t glory = 0;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    glory = 0;
    std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
    std::optional<TournamentRow> t = seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
    if (seat && t && !seat->retired && t->startAt <= now && now < t->endAt) glory = seat->glory;
  });
  return glory;
}

void TournamentServer::AddSyncKeys(ServerContext& context, const std::string& playerId,
                                   platform::Json& reply) {
  const Schedule s = ReadSchedule(context.documents);
  const int64_t now = context.NowUnix();
  reply["next_tournament"] = FormatUnixTime(NextJoinable(context.documents, s, now).startAt);
  context.players.ReadTournaments([&](TournamentTables& tables) {
    reply["tournament_count"] = tables.JoinCount(playerId);
    std::optional<TournamentSeatRow> seat = tables.OpenSeat(playerId);
    std::optional<TournamentRow> t = seat ? tables.Tournament(seat->tournamentId) : std::nullopt;
    if (seat && t && now < t->rewardsExpireAt) AddSeatKeys(*t, *seat, reply);
  });
}

void AddTournamentEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Tournaments, AddTournamentEndpoints);

void AddTournamentEndpoints(EndpointTable& table, ServerContext& context) {
  const struct {
    const char* path;
    EndpointReply (*handler)(ServerContext&, const EndpointRequest&);
  } kRoutes[] = {{"/tournament/get_next", GetNext},       {"/tournament/join", Join},
                 {"/tournament/save_score", SaveScore},   {"/tournament/leaderboard", Leaderboard},
                 {"/tournament/get_prize_id", GetPrizeId}, {"/tournament/claim_reward", ClaimReward},
                 {"/tournament/retire", Retire}};
  for (const auto& route : kRoutes) {
    auto handler = route.handler;
    table.Add("POST", route.path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  }
}
