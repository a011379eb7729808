// Raid cards: the card list, one upgrade and every upgrade the copies pay for, and the card
// research tree. The server keeps the copies, wildcards, levels, raid XP and tree; it prices an
// upgrade from its own documents and counters, takes a client's figures only to see whether the
// client is in step, and answers a repeated upgrade with the state it already reached. Each
// request is one transaction under the clans' lock (the raid attack checks read the same cards)
// with the player held.
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "localserver/storage/ClanTables.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
using RaidCardServer::CardState;

constexpr const char* kLog = "raid-cards";
// These names serve both as counter keys and as reply fields, so renaming one changes the stored
// counters and the protocol together.
constexpr const char* kWildcardsReceived = "raid_wildcards_received";
constexpr const char* kWildcardsSpent = "raid_wildcards_spent";
constexpr const char* kResearchSpent = "research_points_card_level_spent";

// Gives nothing both for an absent key and for a value that is not a whole number, so callers need
// one test for either. The limit of 1e9 lies below the int maximum of 2147483647, which keeps the
// narrowing cast exact.
std::optional<int> WholeNumber(const Json& body, const char* key) {
  if (!body.contains(key)) return std::nullopt;
  const std::optional<long long> value = DecimalNumber::Whole(body[key], 1e9);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// Reads the counters afresh, so it has to run after any change to them in the same transaction.
// The casts make the JSON carry 4 rather than 4.0.
void AddWildcards(SqlSession& s, const std::string& player, Json& reply) {
  reply[kWildcardsReceived] = static_cast<long long>(PlayerStoreCounters::One(s, player, kWildcardsReceived));
  reply[kWildcardsSpent] = static_cast<long long>(PlayerStoreCounters::One(s, player, kWildcardsSpent));
}

// Runs as a change although it only lists, because Cards writes rows for a player it has not met
// and for one whose levels are still in the older form.
EndpointReply List(ServerContext& context, const EndpointRequest& request) {
  const std::string& me = request.player->playerId;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    SqlSession& s = t.Session();
    PlayerStoreCounters::LockPlayer(s, me);
    reply = Json::object();
    Json cards = Json::array();
    for (const auto& [name, state] : RaidCardServer::Cards(s, me))
      cards.push_back(RaidCardServer::CardJson(name, state));
    reply["cards"] = cards;
    reply["total_raid_player_xp"] = RaidCardServer::RaidXp(s, me);
    AddWildcards(s, me, reply);
  });
  return {200, reply};
}

EndpointReply Upgrade(ServerContext& context, const EndpointRequest& request) {
  const std::string& me = request.player->playerId;
  const Json& body = request.body;
  const std::string card = body.contains("skill_id") && body["skill_id"].is_string()
                               ? body["skill_id"].get<std::string>() : "";
  const std::optional<int> level = WholeNumber(body, "level");
  const std::optional<int> quantity = WholeNumber(body, "quantity");
  const std::optional<int> wildcards = WholeNumber(body, "raid_wildcards");
  if (card.empty() || !level || !quantity || !wildcards)
    return FailedReply({400, "skill_id, level, quantity and raid_wildcards are required", {}});
  // docsHeld keeps the parsed documents alive while docs refers to them. Without it the reference
  // could dangle once newer texts replace them.
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  const RaidCardServer::Documents& docs = *docsHeld;
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    // Cleared here so that the outcome depends on this run of the callback alone, should it run
    // more than once. The reply is rebuilt below for the same reason.
    refusal.reset();
    SqlSession& s = t.Session();
    PlayerStoreCounters::LockPlayer(s, me);
    auto row = docs.cards.find(card);
    std::map<std::string, CardState> cards = RaidCardServer::Cards(s, me);
    // A card the player does not hold gets the default state, whose level 0 fails the first check
    // below. The contains test keeps operator[] from adding an empty entry, which would show up in
    // the card list of a refusal.
    CardState state = cards.contains(card) ? cards[card] : CardState{};
    const int balance = static_cast<int>(PlayerStoreCounters::One(s, me, kWildcardsReceived) -
                                         PlayerStoreCounters::One(s, me, kWildcardsSpent));
    reply = Json::object();
    Json extra = Json::object();
    // The first mismatch found is the one reported. This check has to stay first, because the
    // later branches and the pricing dereference row.
    if (row == docs.cards.end() || state.level < 1) {
      extra["desync_card_id"] = true;
    } else if (*level <= state.level) {
      // A repeat of an upgrade already made (a retry after a lost reply): nothing is charged.
      reply["card"] = RaidCardServer::CardJson(card, state);
      // The quantity and wildcards sent are not compared here: they describe the balance before
      // the upgrade was made, so a true retry would fail those checks.
      reply["raid_xp_received"] = 0;
      reply["total_raid_player_xp"] = RaidCardServer::RaidXp(s, me);
      AddWildcards(s, me, reply);
      return;
    } else if (*level != state.level + 1 || *level > row->second.maxLevel) {
      // At level 2 with a maximum of 4, only 3 passes: 4 skips a level, and 2 or less was answered
      // above as a repeat.
      extra["desync_level"] = true;
    } else if (*quantity != RaidCardFormulas::CostOfLevel(row->second.costs, *level)) {
      // The quantity is the full cost of the level, whatever pays for it. A level that costs 5 and
      // is paid with 1 copy and 4 wildcards must still arrive as 5.
      extra["infodoc_card_currency_mismatch"] = true;
    } else if (*wildcards != balance) {
      extra["desync_wildcard"] = true;
    }
    // No price means that copies and wildcards together fall short, for example 0 copies and 1
    // wildcard against a cost of 5.
    std::optional<RaidCardFormulas::UpgradePrice> price;
    if (extra.empty()) {
      price = RaidCardFormulas::PriceUpgrade(row->second.costs, row->second.maxLevel, state.level,
                                             state.Held(), balance);
      if (!price) extra["desync_card_currency"] = true;
    }
    // A refusal returns before anything is charged and carries the cards and wildcard counters as
    // the server holds them, so that the client can fall back in step.
    if (!extra.empty()) {
      Json cardsNow = Json::array();
      for (const auto& [name, held] : cards) cardsNow.push_back(RaidCardServer::CardJson(name, held));
      extra["cards"] = cardsNow;
      AddWildcards(s, me, extra);
      refusal = ErrorReply{409, "the upgrade does not match the server's cards", extra};
      return;
    }
    // Worked out before state.level is overwritten, since it needs both the old and the new level.
    const double xp = RaidCardFormulas::RaidXpForLevels(docs.xpPerLevel, state.level, price->targetLevel);
    state.level = price->targetLevel;
    // spent counts copies alone, and wildcards go to their own counter. If level 3 takes 1 copy
    // and 4 wildcards after 2 copies went on level 2, spent becomes 3 and the wildcard counter
    // rises by 4.
    state.spent += price->copies;
    RaidCardServer::PutCard(s, me, card, state);
    if (price->wildcards > 0) PlayerStoreCounters::Add(s, me, kWildcardsSpent, price->wildcards);
    if (xp > 0) RaidCardServer::AddRaidXp(s, me, xp);
    reply["card"] = RaidCardServer::CardJson(card, state);
    reply["raid_xp_received"] = xp;
    reply["total_raid_player_xp"] = RaidCardServer::RaidXp(s, me);
    AddWildcards(s, me, reply);
  });
  if (refusal) {
    platform::LogInfo(kLog, "player " + me + " upgrade of " + card + " refused: " + refusal->extra.dump());
    return FailedReplyInBody(*refusal);
  }
  return {200, reply};
}

EndpointReply UpgradeAll(ServerContext& context, const EndpointRequest& request) {
  const std::string& me = request.player->playerId;
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  const RaidCardServer::Documents& docs = *docsHeld;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    SqlSession& s = t.Session();
    PlayerStoreCounters::LockPlayer(s, me);
    reply = Json::object();
    Json changed = Json::array();
    double xp = 0;
    // state is a copy of the stored card, so a change to it lasts only through PutCard.
    for (auto [name, state] : RaidCardServer::Cards(s, me)) {
      auto row = docs.cards.find(name);
      // A card without a row in the documents has no cost to go by; it stays stored as it is.
      if (row == docs.cards.end()) continue;
      // No wildcard balance is passed in, so copies alone pay. With costs 2, 5 and 8 for levels 2
      // to 4, 101 copies reach level 4 for 15, while 3 copies stop at level 2 with 1 left.
      const RaidCardFormulas::UpgradeAllResult result = RaidCardFormulas::UpgradeWithCopies(
          row->second.costs, row->second.maxLevel, state.level, state.Held());
      // Cards that gain no level are neither written nor listed, so the reply holds just the
      // changed ones.
      if (result.level == state.level) continue;
      xp += RaidCardFormulas::RaidXpForLevels(docs.xpPerLevel, state.level, result.level);
      state.level = result.level;
      state.spent += result.copiesSpent;
      RaidCardServer::PutCard(s, me, name, state);
      changed.push_back(RaidCardServer::CardJson(name, state));
    }
    if (xp > 0) RaidCardServer::AddRaidXp(s, me, xp);
    reply["cards"] = changed;
    reply["raid_xp_received"] = xp;
    reply["total_raid_player_xp"] = RaidCardServer::RaidXp(s, me);
  });
  return {200, reply};
}

EndpointReply SetTree(ServerContext& context, const EndpointRequest& request) {
  const std::string& me = request.player->playerId;
  // An absent key becomes null, which the object test refuses like any other wrong type.
  const Json tree = request.body.value("research_tree_card_level", Json());
  if (!tree.is_object())
    return FailedReply({400, "research_tree_card_level must be an object", {}});
  std::map<int, int> target;
  for (const auto& [key, value] : tree.items()) {
    const std::optional<double> id = DecimalNumber::Parse(key);
    const std::optional<long long> level = DecimalNumber::Whole(value, 1e6);
    // The comparison with floor also turns away NaN, and the range test turns away infinity, so
    // the cast to int below is always defined.
    if (!id || *id != std::floor(*id) || std::abs(*id) > 1e9 || !level)
      return FailedReply({400, "research_tree_card_level maps research ids to whole levels", {}});
    // Two keys that read as the same number share one entry, and the one read later wins.
    target[static_cast<int>(*id)] = static_cast<int>(*level);
  }
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  const RaidCardServer::Documents& docs = *docsHeld;
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    SqlSession& s = t.Session();
    PlayerStoreCounters::LockPlayer(s, me);
    const std::map<int, int> committed = RaidCardServer::ResearchTree(s, me);
    const double spent = PlayerStoreCounters::One(s, me, kResearchSpent);
    // One research point for every card level held.
    const long long points =
        RaidCardServer::TotalLevels(RaidCardServer::Cards(s, me)) - static_cast<long long>(spent);
    // points is what is left after earlier spending, and the verdict's cost covers just the levels
    // being added. Three cards at level 1 give 3 points; after 2 are spent, a research asking 2
    // for its next level is refused until another card level is gained.
    const TomeRules::ResearchVerdict verdict =
        TomeRules::CheckResearchTree(docs.research, committed, target, points);
    if (!verdict.ok) {
      Json extra = Json::object();
      extra["research_tree"] = RaidCardServer::TreeJson(committed);
      extra[kResearchSpent] = static_cast<long long>(spent);
      refusal = ErrorReply{403, verdict.error, extra};
      return;
    }
    // The target is laid over the committed tree, so a research the client leaves out keeps its
    // level.
    std::map<int, int> next = committed;
    for (const auto& [id, level] : target) next[id] = level;
    RaidCardServer::PutResearchTree(s, me, next);
    if (verdict.cost > 0) PlayerStoreCounters::Add(s, me, kResearchSpent, static_cast<double>(verdict.cost));
    reply = Json::object();
    reply["research_tree_card_level"] = RaidCardServer::TreeJson(next);
    // spent was read before the counter was raised, so the new cost is added by hand.
    reply[kResearchSpent] = static_cast<long long>(spent) + verdict.cost;
  });
  if (refusal) {
    platform::LogInfo(kLog, "player " + me + " card research refused: " + refusal->message);
    return FailedReplyInBody(*refusal);
  }
  return {200, reply};
}

}  // namespace

// Declared ahead because the group macro names the function before its definition.
void AddRaidCardEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(RaidCards, AddRaidCardEndpoints);

void AddRaidCardEndpoints(EndpointTable& table, ServerContext& context) {
  // The handlers dereference request.player without a test, so every route asks for
  // AuthPolicy::Required. The stored callback copies the handler pointer but refers to context,
  // which must outlive the table.
  auto add = [&](const char* path, EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    table.Add("POST", path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  };
  add("/raid/card", List);
  add("/raid/card/upgrade", Upgrade);
  add("/raid/card/upgrade_all", UpgradeAll);
  add("/research_tree_card_level/set_tree", SetTree);
}
