// The challenge points shop on the server: avatars, frames, backgrounds and titles sold for the
// main player's challenge points, priced from "ChallengeTournamentPointsShopInfo". The points
// and the looks are the main player's, so a challenge run buys for the player it was made from.
// A purchase checks the offer's dates, the ownership and the balance and pays and grants in one
// transaction; a look owned already is never sold again.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/DateTime.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/TournamentTables.h"

namespace {

using Json = platform::Json;

constexpr const char* kPoints = "challenge_points";

struct Product {
  std::string section;
  std::string itemType;
  std::string itemId;
  int cost = 0;
  int64_t start = 0;        // on offer from here (unix seconds)
  int64_t end = INT64_MAX;  // until here
};

// The look kind the server keeps for an item type of the shop; empty for one it does not sell.
std::string KindOf(const std::string& itemType) {
  if (itemType == "avatar") return "avatar";
  if (itemType == "avatar_frame") return "frame";
  if (itemType == "title") return "title";
  if (itemType == "player_profile_background" || itemType == "raid_profile_background") return "background";
  return "";
}

std::optional<int64_t> ReadDay(const std::string& text) {
  if (text.empty()) return std::nullopt;
  DateTime when;
  if (!DateTime::TryParseRoundTrip(text, when) && !DateTime::TryParse(text, when)) return std::nullopt;
  return static_cast<int64_t>((when - DateTime::UnixEpoch).TotalSeconds());
}

std::vector<Product> Catalogue(ServerContext& context, const ProfileServer::Ownership& looks) {
  std::vector<Product> rows;
  std::optional<std::string> text = context.documents.Read("ChallengeTournamentPointsShopInfo");
  if (!text) return rows;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("ChallengeTournamentPointsShopInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    Product p;
    p.section = doc.GetCellString(r, "SectionId", false);
    p.itemType = doc.GetCellString(r, "ItemType", false);
    p.itemId = doc.GetCellString(r, "ItemId", false);
    p.cost = doc.TryGetCellOrDefault(r, "CostAmount", -1, false);
    const std::string start = doc.GetCellString(r, "StartDate", false);
    const std::string end = doc.GetCellString(r, "EndDate", false);
    const std::optional<int64_t> from = ReadDay(start), until = ReadDay(end);
    // A row that names no look the documents know, has no price or a date that does not read
    // sells nothing.
    if (p.section.empty() || p.cost < 0 || KindOf(p.itemType).empty() ||
        !looks.Known(KindOf(p.itemType), p.itemId) || (!start.empty() && !from) ||
        (!end.empty() && !until)) {
      continue;
    }
    if (from) p.start = *from;
    if (until) p.end = *until;
    rows.push_back(std::move(p));
  }
  return rows;
}

bool OnOffer(const Product& p, int64_t now) {
  return now >= p.start && now < p.end;
}

// The main player a request buys for: the player itself, or the one a challenge run was made from.
std::string MainPlayerOf(ServerContext& context, const std::string& playerId) {
  std::string main = playerId;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    if (std::optional<ChallengeEntryRow> run = tables.ChallengeEntryOfRun(playerId)) main = run->playerId;
  });
  return main;
}

long long Points(ServerContext& context, const std::string& mainId) {
  const auto counters = context.players.Currencies(mainId);
  auto it = counters.find(kPoints);
  return it == counters.end() ? 0 : static_cast<long long>(it->second);
}

// Every section with the products not past their end (a coming one is listed with its start, so
// the device shows it when it begins), each owned one counted as bought.
Json ShopJson(ServerContext& context, const std::string& mainId) {
  const int64_t now = context.NowUnix();
  const ProfileServer::Ownership looks(context, mainId);
  Json reply = Json::object();
  for (const Product& p : Catalogue(context, looks)) {
    if (now >= p.end) continue;
    const bool owned = looks.Owns(KindOf(p.itemType), p.itemId);
    Json product = {{"product_type", "challenge_points_product"},
                    {"uuid", p.section + ":" + p.itemId},
                    {"item_type", p.itemType},
                    {"item_id", p.itemId},
                    {"item_count", 1},
                    {"cost_type", kPoints},
                    {"cost_amount", p.cost},
                    {"buy_count", owned ? 1 : 0},
                    {"max_buy_count", 1}};
    if (p.start > 0) product["start_date"] = FormatIsoUnixTime(p.start);
    if (p.end != INT64_MAX) product["expire_time"] = FormatIsoUnixTime(p.end);
    if (!reply.contains(p.section)) reply[p.section] = {{"products", Json::array()}};
    reply[p.section]["products"].push_back(std::move(product));
  }
  reply["challenge_tournament_main_account_data"] = {{"current_challenge_points", Points(context, mainId)}};
  return reply;
}

// The look as the device grants a reward of its kind.
Json RewardJson(const Product& p) {
  if (p.itemType == "avatar") return {{"item_type", "avatar"}, {"data", {{"avatar_id", p.itemId}, {"count", 1}}}};
  if (p.itemType == "avatar_frame") return {{"item_type", "avatar_frame"}, {"data", {{"id", p.itemId}, {"count", 1}}}};
  if (p.itemType == "title") return {{"item_type", "title"}, {"data", {{"title_id", p.itemId}, {"count", 1}}}};
  return {{"item_type", "profile_background"},
          {"data",
           {{"background_type", p.itemType == "raid_profile_background" ? "Raid" : "Player"},
            {"id", p.itemId},
            {"count", 1}}}};
}

EndpointReply Shop(ServerContext& context, const EndpointRequest& request) {
  return {200, ShopJson(context, MainPlayerOf(context, request.player->playerId))};
}

EndpointReply Purchase(ServerContext& context, const EndpointRequest& request) {
  const std::string mainId = MainPlayerOf(context, request.player->playerId);
  const std::string sectionId = TextField(request.body, "section_id").value_or("");
  const std::string productId = TextField(request.body, "product_id").value_or("");
  const ProfileServer::Ownership looks(context, mainId);
  const std::vector<Product> catalogue = Catalogue(context, looks);
  const int64_t now = context.NowUnix();
  const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const Product& p) {
    return p.section == sectionId && p.itemId == productId;
  });
  if (sectionId.empty() || productId.empty() || found == catalogue.end() || !OnOffer(*found, now)) {
    return FailedReply({404, "the product is not on offer in the points shop", {}});
  }
  const std::string kind = KindOf(found->itemType);
  // Owned by its unlock rule (a stage, a pet level) is owned as well as granted.
  if (looks.Owns(kind, productId)) {
    return FailedReply({409, "the look is owned already", {}});
  }
  switch (context.players.BuyCosmetic(mainId, kind, productId, kPoints, found->cost, now)) {
    case PlayerStore::CosmeticBuy::Owned:
      return FailedReply({409, "the look is owned already", {}});
    case PlayerStore::CosmeticBuy::NotEnough:
      return FailedReply({406, "not enough challenge points", {}});
    case PlayerStore::CosmeticBuy::Bought:
      break;
  }
  Json reply = ShopJson(context, mainId);
  reply["rewards"] = Json::array({RewardJson(*found)});
  return {200, reply};
}

}  // namespace

void AddChallengePointsShopEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(ChallengePointsShop, AddChallengePointsShopEndpoints);

void AddChallengePointsShopEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/challenge_tournament/shop/points", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Shop(context, r); });
  table.Add("POST", "/challenge_tournament/shop/points/purchase", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Purchase(context, r); });
}
