// The challenge run's shop on the server: daily deals and chests for challenge coins and coin
// packs for diamonds, priced from "ChallengeTournamentShopInfo". The daily deals rotate each UTC
// day and a reroll, paid in coins, moves them on. Only a run has this shop; its coins are its
// own counter. Every purchase and reroll checks and pays in one transaction with its buy count.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/storage/TournamentTables.h"

namespace {

using Json = platform::Json;

// The section ids are matched against the document's SectionId cells and also serve as the keys of
// the reply, so one spelling has to fit both.
constexpr const char* kDaily = "section_daily_deals";
constexpr const char* kChests = "section_chests";
constexpr const char* kCurrency = "section_currency";
constexpr const char* kIap = "section_iap";
// The name of the run's coin balance among the player's counters.
constexpr const char* kCoins = "challenge_currency";
// Rerolls are stored as buy rows under this key. Product keys begin with "ct:", so no product can
// collide with it.
constexpr const char* kReroll = "ct_daily_reroll";
// Both the number of deals shown and the step by which the window moves, so consecutive windows do
// not overlap while the pool has at least six deals.
constexpr int kDailyDeals = 3;
constexpr int64_t kDay = 86400;

// One row of the shop document. DailyOffer hands out pointers to these rows and Purchase compares
// them by address, so the vector that holds them must outlive the offer and must not change
// meanwhile.
struct Product {
  std::string section;
  std::string id;
  std::string productType;
  std::string itemType;
  std::string itemId;
  int itemCount = 0;
  std::string costType;
  int cost = 0;
  int maxBuys = 0;  // 0: no limit
  std::string rewardString;
};

// Parses the document into rows in document order, which also fixes the order of the daily pool. A
// missing document gives an empty catalogue: the shop then shows empty sections and a purchase
// ends in 404.
std::vector<Product> Catalogue(DocumentStore& documents) {
  std::vector<Product> rows;
  std::optional<std::string> text = documents.Read("ChallengeTournamentShopInfo");
  if (!text) return rows;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("ChallengeTournamentShopInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    Product p;
    p.section = doc.GetCellString(r, "SectionId", false);
    p.id = doc.GetCellString(r, "ProductId", false);
    p.productType = doc.GetCellString(r, "ProductType", false);
    p.itemType = doc.GetCellString(r, "ItemType", false);
    p.itemId = doc.GetCellString(r, "ItemId", false);
    p.itemCount = std::max(0, doc.TryGetCellOrDefault(r, "ItemCount", 0, false));
    p.costType = doc.GetCellString(r, "CostType", false);
    // The default of -1 marks a row without a price, which the check below drops. A price of 0 is
    // kept and makes the product free.
    p.cost = doc.TryGetCellOrDefault(r, "CostAmount", -1, false);
    // A negative limit becomes 0 and so means no limit.
    p.maxBuys = std::max(0, doc.TryGetCellOrDefault(r, "MaxBuyCount", 0, false));
    p.rewardString = doc.GetCellString(r, "RewardString", false);
    // A row without a section, an id or a price sells nothing.
    if (p.section.empty() || p.id.empty() || p.cost < 0) continue;
    rows.push_back(std::move(p));
  }
  return rows;
}

// The number of the UTC day as text, "20455" for 2026-01-02. It changes at midnight UTC, and buy
// counts stored under the old key then stop counting.
std::string DayKey(int64_t now) {
  return std::to_string(FloorDiv(now, kDay));
}

// The deals on offer today after `rerolls` rerolls: a window of the pool that moves on by its
// width each day and each reroll.
std::vector<const Product*> DailyOffer(const std::vector<Product>& catalogue, int64_t now, long long rerolls) {
  std::vector<const Product*> pool;
  for (const Product& p : catalogue) {
    if (p.section == kDaily) pool.push_back(&p);
  }
  std::vector<const Product*> offer;
  if (pool.empty()) return offer;
  const int64_t n = static_cast<int64_t>(pool.size());
  // With six deals on day 20455, 20455 * 3 = 61365 leaves 3 on division by 6, so the deals at
  // indexes 3, 4 and 5 are offered. One reroll gives 61368, which leaves 0, and the window moves
  // to 0, 1 and 2. A reroll therefore shows what the next day would show without one.
  const int64_t start = ((FloorDiv(now, kDay) + rerolls) * kDailyDeals) % n;
  // A pool smaller than the window is shown once in full, without repeats. The index wraps at the
  // end of the pool: with five deals and a start of 3 the offer is 3, 4, 0.
  for (int64_t i = 0; i < std::min<int64_t>(kDailyDeals, n); ++i) {
    offer.push_back(pool[static_cast<size_t>((start + i) % n)]);
  }
  return offer;
}

// Daily deals are counted per day, so their limits reset at midnight UTC. Other products share the
// empty period, so their limits never reset.
std::string PeriodOf(const Product& p, int64_t now) {
  return p.section == kDaily ? DayKey(now) : "";
}

// The section is part of the key, so equal product ids in two sections keep separate counts.
std::string BuyKeyOf(const Product& p) {
  return "ct:" + p.section + ":" + p.id;
}

// Diamonds have no single balance: it is the sum of what was received less what was spent, so 120
// received and 50 spent make 70. The map is taken by value because operator[] adds missing
// counters as 0, which must not reach the caller's map.
double DiamondsHeld(std::map<std::string, double> k) {
  return k["diamond_received_server"] + k["diamond_received_local"] + k["diamond_received_achievement"] +
         k["diamond_received_fairy"] - k["diamond_spent_server"] - k["diamond_spent_local"];
}

double Coins(const std::map<std::string, double>& counters) {
  auto it = counters.find(kCoins);
  return it == counters.end() ? 0.0 : it->second;
}

// The limit is sent only when there is one, so a reply without max_buy_count means unlimited. A
// daily deal reports its own product id as item_id.
Json ProductJson(const Product& p, long long bought) {
  Json j = {{"product_type", p.productType.empty() ? "challenge_product" : p.productType},
            {"uuid", p.id},
            {"item_type", p.itemType.empty() ? "none" : p.itemType},
            {"item_id", p.section == kDaily ? p.id : p.itemId},
            {"item_count", p.itemCount},
            {"cost_type", p.costType},
            {"cost_amount", p.cost},
            {"buy_count", bought},
            {"reward_string", p.rewardString}};
  if (p.maxBuys > 0) j["max_buy_count"] = p.maxBuys;
  return j;
}

// The four sections and the coin balance, as the run's shop shows them now.
Json ShopJson(ServerContext& context, const std::string& playerId) {
  const int64_t now = context.NowUnix();
  const std::vector<Product> catalogue = Catalogue(context.documents);
  const std::vector<PlayerStore::ShopBuyRow> buys = context.players.ShopBuys(playerId);
  // The reroll count belongs to today's key, so a new day starts again at zero rerolls.
  const long long rerolls = ShopServer::BuyCount(buys, kReroll, DayKey(now));
  Json reply = Json::object();
  // Replaces the whole entry for the section, so additions such as expire_time have to come after
  // the call.
  auto section = [&](const char* id, const std::vector<const Product*>& products) {
    Json list = Json::array();
    for (const Product* p : products) {
      list.push_back(ProductJson(*p, ShopServer::BuyCount(buys, BuyKeyOf(*p), PeriodOf(*p, now))));
    }
    reply[id] = {{"products", list}};
  };
  section(kDaily, DailyOffer(catalogue, now, rerolls));
  // The deals expire at the next midnight UTC: on day 20455 that is 20456 * 86400, or
  // 2026-01-03T00:00:00.
  reply[kDaily]["expire_time"] = FormatIsoUnixTime((FloorDiv(now, kDay) + 1) * kDay);
  for (const char* id : {kChests, kCurrency}) {
    std::vector<const Product*> rows;
    for (const Product& p : catalogue) {
      if (p.section == id) rows.push_back(&p);
    }
    section(id, rows);
  }
  // Store packs are not sold by this server.
  reply[kIap] = {{"products", Json::array()}, {"iap_tier", "LowTier"}};
  reply["challenge_tournament_sync_data"] = {
      {"current_currency", static_cast<long long>(Coins(context.players.Currencies(playerId)))}};
  return reply;
}

// A player is a run when the tournament tables hold a challenge entry for that id. The result
// leaves the callback through the captured flag.
bool IsRun(ServerContext& context, const std::string& playerId) {
  bool run = false;
  context.players.ReadTournaments(
      [&](TournamentTables& tables) { run = tables.ChallengeEntryOfRun(playerId).has_value(); });
  return run;
}

EndpointReply NotARun() {
  return FailedReply({403, "the challenge shop belongs to a challenge run", {}});
}

EndpointReply Shop(ServerContext& context, const EndpointRequest& request) {
  const std::string playerId = request.player->playerId;
  if (!IsRun(context, playerId)) return NotARun();
  return {200, ShopJson(context, playerId)};
}

// Stores a reroll as one more buy row for today and takes its cost in the same change. The deals
// are not stored: ShopJson works them out again from the new count.
EndpointReply Reroll(ServerContext& context, const EndpointRequest& request) {
  const std::string playerId = request.player->playerId;
  if (!IsRun(context, playerId)) return NotARun();
  // A negative setting counts as 0, so a reroll can never pay out coins, and a fraction is
  // dropped.
  const long long cost = static_cast<long long>(
      std::max(0.0, PlayerCurrencies::ServerVar(context.documents, "challengeTournamentShopRefreshCost", 25)));
  const std::string day = DayKey(context.NowUnix());
  const bool paid = context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>&,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>& counters) -> std::optional<PlayerStore::ShopChange> {
        // The balance is read from the counters handed to the callback, so the check and the
        // payment see the same state. Returning nullopt makes ChangeShop report false and changes
        // nothing.
        if (Coins(counters) < static_cast<double>(cost)) return std::nullopt;
        PlayerStore::ShopChange change;
        change.counterDeltas[kCoins] -= static_cast<double>(cost);
        change.buys.push_back({kReroll, day, 1});
        return change;
      });
  if (!paid) return FailedReply({406, "not enough challenge coins for a reroll", {}});
  return {200, ShopJson(context, playerId)};
}

// Finds the product, then decides and pays inside the ChangeShop callback, which sees the current
// buy rows and counters. The callback checks the offer first, then the limit, then the balance,
// and leaves the reason in refusal when it returns nullopt.
EndpointReply Purchase(ServerContext& context, const EndpointRequest& request) {
  const std::string playerId = request.player->playerId;
  if (!IsRun(context, playerId)) return NotARun();
  const std::string sectionId = TextField(request.body, "section_id").value_or("");
  const std::string productId = TextField(request.body, "product_id").value_or("");
  const std::vector<Product> catalogue = Catalogue(context.documents);
  const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const Product& p) {
    return p.section == sectionId && p.id == productId;
  });
  if (sectionId.empty() || productId.empty() || found == catalogue.end()) {
    return FailedReply({404, "no such product in the challenge shop", {}});
  }
  // Has to stay a reference: the offer check below looks for this row's address, and a copy would
  // never be found.
  const Product& product = *found;
  const bool forDiamonds = product.section == kCurrency;
  // The device's own diamond counters count first, as far as they pass their checks.
  if (forDiamonds) PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  const int64_t now = context.NowUnix();
  ShopServer::Grant grant;
  grant.AddRewardString(product.rewardString);
  ErrorReply refusal{406, "", {}};
  const bool bought = context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>& counters) -> std::optional<PlayerStore::ShopChange> {
        // The offer is worked out again from the callback's own buy rows, so a reroll made since
        // the client last loaded the shop counts. A deal that has moved out of the window is
        // refused even though it is in the catalogue.
        if (product.section == kDaily) {
          const auto offer = DailyOffer(catalogue, now, ShopServer::BuyCount(buys, kReroll, DayKey(now)));
          if (std::find(offer.begin(), offer.end(), &product) == offer.end()) {
            refusal = {404, "the deal is not on offer today", {}};
            return std::nullopt;
          }
        }
        // With a limit of 1 the first purchase finds a count of 0 and passes, and the second finds
        // 1 and is refused.
        if (product.maxBuys > 0 &&
            ShopServer::BuyCount(buys, BuyKeyOf(product), PeriodOf(product, now)) >= product.maxBuys) {
          refusal = {409, "the product is sold out", {}};
          return std::nullopt;
        }
        PlayerStore::ShopChange change;
        if (forDiamonds) {
          if (DiamondsHeld(counters) < product.cost) {
            refusal = {406, "not enough diamonds", {}};
            return std::nullopt;
          }
          // Diamonds are paid by raising the spent counter, while coins are taken from their
          // balance directly.
          change.counterDeltas["diamond_spent_server"] += product.cost;
        } else {
          if (Coins(counters) < product.cost) {
            refusal = {406, "not enough challenge coins", {}};
            return std::nullopt;
          }
          change.counterDeltas[kCoins] -= product.cost;
        }
        // Rewards are added to the same deltas as the price, so a product that cost 120 coins and
        // granted 50 would change the balance by -70 in one step. The balance check above looks at
        // the price alone.
        for (const auto& [key, amount] : grant.counters) change.counterDeltas[key] += amount;
        change.buys.push_back({BuyKeyOf(product), PeriodOf(product, now), 1});
        return change;
      });
  if (!bought) return FailedReply(refusal);
  // Built after the change, so the buy counts and the coins already include this purchase.
  Json reply = ShopJson(context, playerId);
  reply["rewards"] = grant.rewards;
  Json counters = PlayerCurrencies::CounterJson(context, playerId);
  // The player's counters are merged into the top level of the reply, and a counter replaces an
  // entry of the same name.
  for (auto it = counters.begin(); it != counters.end(); ++it) reply[it.key()] = it.value();
  return {200, reply};
}

}  // namespace

// Declared ahead because the macro below names the function before its definition.
void AddChallengeShopEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(ChallengeShop, AddChallengeShopEndpoints);

void AddChallengeShopEndpoints(EndpointTable& table, ServerContext& context) {
  const struct {
    const char* path;
    EndpointReply (*handler)(ServerContext&, const EndpointRequest&);
  } kRoutes[] = {{"/challenge_tournament/shop/currency", Shop},
                 {"/challenge_tournament/shop/currency/refresh", Reroll},
                 {"/challenge_tournament/shop/currency/purchase", Purchase}};
  for (const auto& route : kRoutes) {
    // The handler is copied into the lambda because kRoutes ends with this function. The context
    // is held by reference and has to outlive the table.
    auto handler = route.handler;
    table.Add("POST", route.path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  }
}
