// The alchemy event's server side: the ingredients held, the recipes found and the achievement
// ladders of the running alchemy event, a mix checked against what the player holds (an
// ingredient with itself takes two a mix) and paid from the server's own recipe document, and
// the achievements' diamonds paid once per tier. No mix in the collect phase; each check and
// its change is one transaction.
#include <algorithm>
#include <map>
#include <sstream>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "alchemy";
using Json = platform::Json;
// Exclusive upper bound of ingredient ids: recipe rows, craft requests and ingredient rewards are
// checked against 0 to kIngredients - 1.
constexpr int kIngredients = HolidayServer::kAlchemyIngredients;
// The refusal text in Craft spells this limit out as 100, so the two have to change together.
constexpr int kMaxCrafts = 100;
// A ladder is known by its position here. kTierColumns, Documents::ladders, State::tiers, the
// column order in ReadState and the branches of Progress use the same index, so a reordering has
// to be made in all of them.
constexpr const char* kLadders[] = {"IngredientCount", "RecipeCount", "CraftCount"};
constexpr const char* kTierColumns[] = {"ingredient_tiers", "recipe_tiers", "craft_tiers"};

using RecipeKey = std::pair<int, int>;  // lower ingredient first

// The recipe and achievement documents in the form the handlers use. They are read anew for each
// request, before the player's transaction begins.
struct Documents {
  std::map<RecipeKey, std::string> recipes;
  // Per ladder, the requirement and diamonds of each tier in order.
  std::vector<std::pair<int, int>> ladders[3];
};

// Puts a pair into its one stored order, so that mixing 5 with 2 and 2 with 5 both give (2, 5) and
// find the same recipe and the same discovery row.
RecipeKey Key(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

// A document the store does not return leaves its part empty: without recipes a craft is answered
// 404, without ladders there is no tier to collect.
Documents Read(DocumentStore& store) {
  Documents docs;
  if (std::optional<std::string> text = store.Read("AlchemyRecipeInfo")) {
    const InfoDoc doc = InfoDocs::ParseInfoDoc("AlchemyRecipeInfo", *text);
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      const int a = doc.TryGetCellOrDefault(r, "Ingredient1", -1, false);
      const int b = doc.TryGetCellOrDefault(r, "Ingredient2", -1, false);
      // A cell that falls back to -1 drops the row here, as does an id out of range. Of two rows
      // naming the same pair, in either order, the later one wins.
      if (a < 0 || b < 0 || a >= kIngredients || b >= kIngredients) continue;
      docs.recipes[Key(a, b)] = doc.GetCellString(r, "Reward", false);
    }
  }
  if (std::optional<std::string> text = store.Read("AlchemyAchievementInfo")) {
    const InfoDoc doc = InfoDocs::ParseInfoDoc("AlchemyAchievementInfo", *text);
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      const std::string type = doc.GetCellString(r, "Type", false);
      for (int l = 0; l < 3; ++l) {
        if (type != kLadders[l]) continue;
        // Tiers keep the order of the document's rows, and a player's stored tier count is an
        // index into that order. Moving or removing rows during an event therefore changes which
        // tier a player collects next. A negative reward is cut to 0.
        docs.ladders[l].emplace_back(doc.TryGetCellOrDefault(r, "Requirement", 1, false),
                                     std::max(0, doc.TryGetCellOrDefault(r, "Reward", 0, false)));
      }
    }
  }
  return docs;
}

// One player's standing in one event. The defaults are what a player without any rows gets.
struct State {
  std::map<int, int64_t> ingredients;
  std::vector<RecipeKey> found;
  int64_t crafts = 0;
  int64_t tiers[3] = {0, 0, 0};
};

// Reads through the caller's session, so inside ChangeHoliday it also sees the changes already
// made there. Craft and CollectAchievement rely on this when they read a second time for the
// reply.
State ReadState(SqlSession& session, const std::string& eventId, const std::string& playerId) {
  State state;
  SqlStatement held = session.Use(
      "SELECT ingredient, count FROM alchemy_ingredients WHERE event_id = ?1 AND player_id = ?2 "
      "ORDER BY ingredient");
  // Rows are taken whatever their count, so an ingredient used down to 0 stays in the map and
  // still counts towards the first ladder.
  held.Bind(1, eventId).Bind(2, playerId);
  while (held.Step()) state.ingredients[static_cast<int>(held.ColumnInt(0))] = held.ColumnInt(1);
  SqlStatement found = session.Use(
      "SELECT first_ingredient, second_ingredient FROM alchemy_recipes WHERE event_id = ?1 AND "
      "player_id = ?2 ORDER BY first_ingredient, second_ingredient");
  found.Bind(1, eventId).Bind(2, playerId);
  while (found.Step()) {
    state.found.emplace_back(static_cast<int>(found.ColumnInt(0)), static_cast<int>(found.ColumnInt(1)));
  }
  SqlStatement row = session.Use(
      "SELECT crafts, ingredient_tiers, recipe_tiers, craft_tiers FROM alchemy_players WHERE "
      "event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  if (row.Step()) {
    state.crafts = row.ColumnInt(0);
    // Column 0 is crafts, hence the shift by one; the tier columns have to stay in ladder order in
    // the SELECT.
    for (int l = 0; l < 3; ++l) state.tiers[l] = row.ColumnInt(l + 1);
  }
  return state;
}

// Adds delta to the held count, creating the row on first receipt; a negative delta takes away. No
// floor is applied here, so the caller must have checked the balance first, as Craft does under
// the player's lock.
void AddIngredient(SqlSession& session, const std::string& eventId, const std::string& playerId,
                   int ingredient, int64_t delta) {
  session
      .Use("INSERT INTO alchemy_ingredients (event_id, player_id, ingredient, count) "
           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (event_id, player_id, ingredient) DO UPDATE "
           "SET count = alchemy_ingredients.count + excluded.count")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, static_cast<int64_t>(ingredient))
      .Bind(4, delta)
      .Run();
}

// Creates the player's row if there is none and leaves an existing one untouched. It has to run
// before an UPDATE of alchemy_players, which would otherwise match no row and silently lose the
// change.
void EnsurePlayer(SqlSession& session, const std::string& eventId, const std::string& playerId) {
  session
      .Use("INSERT INTO alchemy_players (event_id, player_id) VALUES (?1, ?2) "
           "ON CONFLICT (event_id, player_id) DO NOTHING")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Run();
}

// The first two ladders count distinct things, ingredients with a row and recipe pairs found,
// while the last counts mixes: making one recipe 10 times adds 1 to RecipeCount at most but 10 to
// CraftCount.
int64_t Progress(const State& state, int ladder) {
  if (ladder == 0) return static_cast<int64_t>(state.ingredients.size());
  if (ladder == 1) return static_cast<int64_t>(state.found.size());
  return state.crafts;
}

// Builds the event state shared by the get, craft and collect replies and by AlchemyState. It does
// no reading of its own, so the result is as fresh as the state passed in.
Json SyncBody(const Documents& docs, const State& state) {
  Json ingredients = Json::object();
  for (const auto& [id, count] : state.ingredients) {
    ingredients[std::to_string(id)] = {{"count", count}};
  }
  Json recipes = Json::object();
  for (const RecipeKey& key : state.found) {
    auto it = docs.recipes.find(key);
    // Recipes nest by lower then higher ingredient, so the pair (2, 5) appears under "2" and then
    // "5". A pair that was found but is no longer in the document is still listed, with an empty
    // reward.
    recipes[std::to_string(key.first)][std::to_string(key.second)] =
        it == docs.recipes.end() ? "" : it->second;
  }
  Json achievements = Json::object();
  for (int l = 0; l < 3; ++l) {
    const auto& ladder = docs.ladders[l];
    const int64_t total = static_cast<int64_t>(ladder.size());
    const int64_t collected = std::min(state.tiers[l], total);
    // The tier shown is the next one to collect, or the last once all are collected. With 3 tiers,
    // 1 collected gives shown = 1 and "tier" 2; 3 collected gives shown = 2, "tier" 3 and
    // "collected" true. The inner max keeps an empty ladder at 0 instead of -1.
    const int64_t shown = std::min(collected, std::max<int64_t>(total - 1, 0));
    // An empty ladder has no row to index, so it shows a requirement of 1 and no reward, and
    // "collected" stays false because total is 0.
    const auto tier = ladder.empty() ? std::pair<int, int>{1, 0} : ladder[static_cast<size_t>(shown)];
    achievements[kLadders[l]] = {{"collected", total > 0 && collected >= total},
                                 {"number_of_tiers", total},
                                 {"progress", Progress(state, l)},
                                 {"requirement", tier.first},
                                 {"reward", tier.second},
                                 {"tier", shown + 1}};
  }
  return {{"total_ingredients", kIngredients},
          {"ingredients", ingredients},
          {"discovered_recipes", recipes},
          {"achievements", achievements}};
}

// The running alchemy event, or the refusal.
std::optional<HolidayServer::CurrentEventInfo> AlchemyEvent(ServerContext& context, int64_t now,
                                                            EndpointReply& refusal) {
  std::optional<HolidayServer::CurrentEventInfo> e = HolidayServer::CurrentEvent(context, now);
  // The window runs to collectEndAt inclusive, not endAt, so that state can be read and
  // achievements collected after mixing has closed. The refusal is written only when nullopt is
  // returned.
  if (!e || e->type != "Alchemy" || now < e->startAt || now > e->collectEndAt) {
    refusal = FailedReply({404, "no alchemy event", {}});
    return std::nullopt;
  }
  return e;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  EndpointReply refusal;
  const auto event = AlchemyEvent(context, context.NowUnix(), refusal);
  if (!event) return refusal;
  const Documents docs = Read(context.documents);
  Json body;
  context.players.ReadHoliday([&](SqlSession& session) {
    body = SyncBody(docs, ReadState(session, event->id, request.player->playerId));
  });
  return {200, body};
}

EndpointReply Craft(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  EndpointReply refusal;
  const auto event = AlchemyEvent(context, now, refusal);
  if (!event) return refusal;
  // AlchemyEvent still accepts the collect phase, so mixing needs this check of its own. A mix at
  // exactly endAt is allowed.
  if (now > event->endAt) return FailedReply({409, "nothing is mixed after the event's end", {}});
  const std::optional<long long> a = PlayerCurrencies::WholeField(request.body, "ingredient1");
  const std::optional<long long> b = PlayerCurrencies::WholeField(request.body, "ingredient2");
  const std::optional<long long> n = PlayerCurrencies::WholeField(request.body, "num_crafts");
  // The ranges are checked on the wide values before the casts to int below, so a huge id cannot
  // be narrowed into a valid one. The limit on n also keeps 2 * n small.
  if (!a || !b || !n || *a < 0 || *b < 0 || *a >= kIngredients || *b >= kIngredients || *n < 1 ||
      *n > kMaxCrafts) {
    return FailedReply({422, "two ingredients and a number of mixes from 1 to 100 are required", {}});
  }
  const Documents docs = Read(context.documents);
  const RecipeKey key = Key(static_cast<int>(*a), static_cast<int>(*b));
  auto recipe = docs.recipes.find(key);
  // An unknown pair is refused before the transaction, so trying one out costs no ingredients. The
  // iterator points into docs and is used again inside the callback, so docs has to live until
  // then.
  if (recipe == docs.recipes.end()) return FailedReply({404, "no such recipe", {}});
  std::optional<ErrorReply> refused;
  ShopServer::Grant grant;
  Json made = Json::array();
  Json body;
  context.players.ChangeHoliday([&](SqlSession& session) {
    // The results live outside the callback and are cleared at its start, so if it is run more
    // than once, rewards from an earlier run are not reported twice.
    refused.reset();
    grant = ShopServer::Grant();
    made = Json::array();
    // The lock comes before the read: the balance check and the debit below must rest on counts
    // taken under it, or two mixes at once could spend the same ingredients.
    PlayerStoreCounters::LockPlayer(session, playerId);
    State state = ReadState(session, event->id, playerId);
    auto held = [&state](int id) {
      auto it = state.ingredients.find(id);
      return it == state.ingredients.end() ? int64_t{0} : it->second;
    };
    const bool same = key.first == key.second;
    // For 3 mixes, a pair of different ingredients needs 3 of each, and an ingredient with itself
    // needs 6. Checking that case as two separate halves would let 3 pass.
    if (same ? held(key.first) < 2 * *n : held(key.first) < *n || held(key.second) < *n) {
      refused = ErrorReply{403, "not enough ingredients", {}};
      // Nothing has been written yet at this point, so a refusal leaves the player's rows as they
      // were.
      return;
    }
    // The cost is checked and taken before rewards are added, so a recipe that gives back one of
    // its own ingredients cannot help to pay for itself.
    AddIngredient(session, event->id, playerId, key.first, same ? -2 * *n : -*n);
    if (!same) AddIngredient(session, event->id, playerId, key.second, -*n);
    // A reward is a list parted by ";". "Alchemy:4:2" gives 2 of ingredient 4 for each mix, so 3
    // mixes add 6; a part of two fields, a name and an amount, goes to the grant, multiplied in
    // the same way. A part with any other number of fields is passed over.
    std::stringstream parts(recipe->second);
    std::string part;
    while (std::getline(parts, part, ';')) {
      std::vector<std::string> fields;
      std::stringstream pieces(part);
      std::string piece;
      while (std::getline(pieces, piece, ':')) fields.push_back(piece);
      try {
        if (fields.size() == 3 && fields[0] == "Alchemy") {
          const int id = std::stoi(fields[1]);
          const long long count = std::stoll(fields[2]) * *n;
          if (id < 0 || id >= kIngredients || count <= 0) continue;
          AddIngredient(session, event->id, playerId, id, count);
          // The device's reward kind for an ingredient, whose art is the ingredient's own.
          made.push_back({{"item_type", "alchemy_ingredient"},
                          {"data", {{"ingredient_id", id}, {"amount", count}, {"art_id", -1}}}});
        } else if (fields.size() == 2) {
          grant.Add(fields[0], std::stoll(fields[1]) * *n);
        }
      } catch (const std::exception&) {
        // A number that cannot be parsed loses only its own part: the loop goes on, and the mix is
        // still paid for and counted.
        platform::LogError(kLog, "a recipe reward the server cannot read: " + part);
      }
    }
    // The currency rewards are booked in the same transaction as the debit, so the one is not
    // stored without the other.
    for (const auto& [counter, amount] : grant.counters) {
      PlayerStoreCounters::Add(session, playerId, counter, amount);
    }
    // Making a known recipe again leaves its row alone, so the number of rows is the number of
    // distinct pairs found.
    session
        .Use("INSERT INTO alchemy_recipes (event_id, player_id, first_ingredient, second_ingredient) "
             "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (event_id, player_id, first_ingredient, "
             "second_ingredient) DO NOTHING")
        .Bind(1, event->id)
        .Bind(2, playerId)
        .Bind(3, static_cast<int64_t>(key.first))
        .Bind(4, static_cast<int64_t>(key.second))
        .Run();
    EnsurePlayer(session, event->id, playerId);
    session.Use("UPDATE alchemy_players SET crafts = crafts + ?3 WHERE event_id = ?1 AND player_id = ?2")
        .Bind(1, event->id)
        .Bind(2, playerId)
        .Bind(3, static_cast<int64_t>(*n))
        .Run();
    // The state read earlier predates the debit, the rewards and the discovery, so it is read
    // again for the reply.
    body = SyncBody(docs, ReadState(session, event->id, playerId));
  });
  if (refused) return FailedReply(*refused);
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  // The event's keys are laid over the currency counters and would replace a counter of the same
  // name.
  for (auto& [k, v] : body.items()) reply[k] = v;
  Json rewards = grant.rewards;
  for (const Json& item : made) rewards.push_back(item);
  reply["reward_list"] = rewards;
  return {200, reply};
}

// Pays one tier per call, the next one of the named ladder. The device names only the ladder;
// which tier is due and what it pays come from the stored count and the document.
EndpointReply CollectAchievement(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  EndpointReply refusal;
  const auto event = AlchemyEvent(context, context.NowUnix(), refusal);
  if (!event) return refusal;
  const std::string type = request.body.value("achievement_type", std::string());
  const auto* found = std::find(std::begin(kLadders), std::end(kLadders), type);
  if (found == std::end(kLadders)) return FailedReply({422, "no such achievement", {}});
  const int ladder = static_cast<int>(found - std::begin(kLadders));
  const Documents docs = Read(context.documents);
  std::optional<ErrorReply> refused;
  int paid = 0;
  Json body;
  context.players.ChangeHoliday([&](SqlSession& session) {
    refused.reset();
    paid = 0;
    PlayerStoreCounters::LockPlayer(session, playerId);
    const State state = ReadState(session, event->id, playerId);
    const auto& tiers = docs.ladders[ladder];
    // The number of tiers collected is also the zero-based index of the next: with 1 collected,
    // tiers[1], the second row, is due. A count at or past the end, as with an empty ladder, is
    // refused before any indexing.
    const int64_t next = state.tiers[ladder];
    if (next >= static_cast<int64_t>(tiers.size())) {
      refused = ErrorReply{400, "every tier is collected", {}};
      return;
    }
    if (Progress(state, ladder) < tiers[static_cast<size_t>(next)].first) {
      refused = ErrorReply{403, "the tier is not reached", {}};
      return;
    }
    paid = tiers[static_cast<size_t>(next)].second;
    EnsurePlayer(session, event->id, playerId);
    // A column name cannot be bound as a parameter, so it is joined into the text. It comes from
    // kTierColumns by index, not from the request. Raising the count in the same transaction as
    // the payment is what keeps a tier from being paid twice.
    session
        .Use((std::string("UPDATE alchemy_players SET ") + kTierColumns[ladder] + " = " +
              kTierColumns[ladder] + " + 1 WHERE event_id = ?1 AND player_id = ?2")
                 .c_str())
        .Bind(1, event->id)
        .Bind(2, playerId)
        .Run();
    // A tier without a reward still counts as collected, which opens the next one; only the
    // counter is left alone.
    if (paid > 0) PlayerStoreCounters::Add(session, playerId, "diamond_received_server", paid);
    body = SyncBody(docs, ReadState(session, event->id, playerId));
  });
  if (refused) return FailedReply(*refused);
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["diamonds_added"] = paid;
  reply["achievements"] = body["achievements"];
  return {200, reply};
}

}  // namespace

// The same state as the get endpoint's body, for callers within the server. Outside a running
// alchemy event the refusal is dropped and the result is a JSON null.
platform::Json HolidayServer::AlchemyState(ServerContext& context, const std::string& playerId) {
  EndpointReply refusal;
  const auto event = AlchemyEvent(context, context.NowUnix(), refusal);
  if (!event) return nullptr;
  const Documents docs = Read(context.documents);
  Json body;
  context.players.ReadHoliday(
      [&](SqlSession& session) { body = SyncBody(docs, ReadState(session, event->id, playerId)); });
  return body;
}

// Declared ahead because the group registration on the next line names it before its definition.
void AddAlchemyEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Alchemy, AddAlchemyEndpoints);

void AddAlchemyEndpoints(EndpointTable& table, ServerContext& context) {
  // The handlers use request.player without a null check, so these routes depend on
  // AuthPolicy::Required. The lambdas hold the context by reference, so it has to outlive the
  // table.
  table.Add("POST", "/alchemy_event/get", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Get(context, r); });
  table.Add("POST", "/alchemy_event/craft", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Craft(context, r); });
  table.Add("POST", "/alchemy_event/achievements/collect", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return CollectAchievement(context, r); });
}
