// The Gorak tome's server side: the cards, their upgrades priced from the server's own
// "GorakCardUpgradeCostInfo", the summons drawn here and paid in souls or diamonds from the
// server's counters, and the research tree checked against the server's points. Nothing a
// client sends is taken as a balance or a count; each change is one transaction.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sstream>

#include "data/InfoDocs.h"
#include "formulas/TomeRules.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/core/PlayerDraws.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/economy/TomeServer.h"
#include "platform/core/Log.h"

namespace {

// Serves five POST routes that list, upgrade and draw cards and set the research tree, and offers
// helpers for prestige souls, starting souls and sync replies. Each call reads the game tables it
// needs afresh and builds maps from them. The changing handlers then pass ChangeTome a callback
// that gets the stored tome and counters and either returns a set of deltas or sets a refusal and
// returns nothing. Balances are never stored as one figure: they are a received or collected
// counter less a spent one, so paying raises the spent side. Replies are built after the change
// from what was stored, or from the refusal.
constexpr const char* kLog = "tome";
using Json = platform::Json;
using TomeServer::Card;

// Empty or unreadable cells give 0. The clamp to two thousand million either way keeps the cast
// inside an int, and the cast drops the fraction, so 3.9 reads as 3.
int Number(const InfoDoc& doc, int row, const char* column) {
  const std::optional<double> value = DecimalNumber::Parse(doc.GetCellString(row, column, false));
  return value ? static_cast<int>(std::clamp(*value, -2e9, 2e9)) : 0;
}

// The pointer can be null, so each reader below tests it and then returns an empty collection.
// Holding the shared pointer keeps the table alive while its rows are read.
std::shared_ptr<const InfoDoc> Document(DocumentStore& documents, const char* name) {
  return documents.Table(name);
}

// Level -> rarity weights.
std::map<int, std::array<int, TomeRules::kRarityCount>> ReadRates(DocumentStore& documents) {
  std::map<int, std::array<int, TomeRules::kRarityCount>> rates;
  if (std::shared_ptr<const InfoDoc> doc = Document(documents, "SummonLevelGorakCardRateInfo")) {
    for (int row = 0; row < doc->GetRowCount(); ++row) {
      std::array<int, TomeRules::kRarityCount> weights{};
      // The array index is the rarity number and also the suffix of the column name, so Rarity2
      // lands in weights[2]. Gacha depends on this when it matches a drawn index against
      // card.rarity.
      for (int r = 0; r < TomeRules::kRarityCount; ++r) {
        weights[static_cast<size_t>(r)] = Number(*doc, row, ("Rarity" + std::to_string(r)).c_str());
      }
      rates[Number(*doc, row, "Level")] = weights;
    }
  }
  return rates;
}

// Banner id -> the sub-type it boosts.
std::map<std::string, std::string> ReadBanners(DocumentStore& documents) {
  std::map<std::string, std::string> banners;
  if (std::shared_ptr<const InfoDoc> doc = Document(documents, "GorakSummonBannerInfo")) {
    for (int row = 0; row < doc->GetRowCount(); ++row) {
      const std::string id = doc->GetCellString(row, "BannerID", false);
      // A banner with an empty boost cell is still kept, because Gacha takes presence in this map
      // as proof that the banner exists and reads an empty sub-type as no boost.
      if (!id.empty()) banners[id] = doc->GetCellString(row, "BoostCardsOfType", false);
    }
  }
  return banners;
}

// Summon level -> lifetime summons it requires. Gacha hands the map to SummonLevelFor together
// with the new lifetime count; a level listed twice keeps its last row.
std::map<int, int> ReadLevelCosts(DocumentStore& documents) {
  std::map<int, int> levels;
  if (std::shared_ptr<const InfoDoc> doc = Document(documents, "GorakSummonLevelCost")) {
    for (int row = 0; row < doc->GetRowCount(); ++row) {
      levels[Number(*doc, row, "Level")] = Number(*doc, row, "LifetimeSummonsRequired");
    }
  }
  return levels;
}

// Splits one table row by use: node is what CheckResearchTree needs to judge a tree, the remaining
// fields are what PrestigeSouls needs to work out the bonus of a researched level.
struct ResearchRow {
  TomeRules::ResearchNode node;
  std::string bonusType;
  double base = 0, perLevel = 0, growth = 0;
};

std::vector<ResearchRow> ReadResearch(DocumentStore& documents) {
  std::vector<ResearchRow> rows;
  std::shared_ptr<const InfoDoc> doc = Document(documents, "GorakResearchInfo");
  if (!doc) return rows;
  auto real = [&doc](int row, const char* column) {
    return DecimalNumber::Parse(doc->GetCellString(row, column, false)).value_or(0);
  };
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    ResearchRow r;
    r.node.id = Number(*doc, row, "ResearchID");
    r.node.pointsPerLevel = Number(*doc, row, "ResearchPointsPerLevel");
    r.node.maxLevel = Number(*doc, row, "MaxLevel");
    std::stringstream required(doc->GetCellString(row, "RequiredResearchID", false));
    std::string part;
    // The cell is a comma list, so "3,7" requires nodes 3 and 7. Blank or fractional parts are
    // skipped, which leaves a node with an empty cell without requirements.
    while (std::getline(required, part, ',')) {
      if (std::optional<double> id = DecimalNumber::Parse(part); id && *id == std::floor(*id)) {
        r.node.required.push_back(static_cast<int>(*id));
      }
    }
    r.bonusType = doc->GetCellString(row, "BonusType", false);
    r.base = real(row, "BaseEffect");
    r.perLevel = real(row, "EffectPerLevel");
    r.growth = real(row, "GrowthExpo");
    // Ids stay unique in the result: a later row with the same id replaces the earlier one in its
    // place. Otherwise PrestigeSouls would add the bonus of one node twice.
    auto same = std::find_if(rows.begin(), rows.end(),
                             [&r](const ResearchRow& k) { return k.node.id == r.node.id; });
    if (same != rows.end()) {
      *same = r;
    } else {
      rows.push_back(r);
    }
  }
  return rows;
}

// Reads the document as raw text instead of as a table. The built-in amounts stand unless a
// matching line yields at least one number, so a missing document or an unreadable cell still
// leaves summons possible.
std::vector<int> SummonAmounts(DocumentStore& documents) {
  std::vector<int> amounts = {5, 30, 50};
  std::optional<std::string> text = documents.Read("ServerVarsInfo");
  if (!text) return amounts;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    // Searching backwards from position 0 makes this a prefix test. The 14 below is the length of
    // that prefix with its comma, so the two have to change together.
    if (line.rfind("summonAmounts,", 0) != 0) continue;
    // "summonAmounts,"[5, 30, 50]",...": the first cell, with or without quotes and brackets.
    std::string cell = line.substr(14);
    // A quoted cell runs to its closing quote and may hold commas. An unquoted one ends at the
    // first comma and so carries a single amount.
    if (!cell.empty() && cell[0] == '"') cell = cell.substr(1, cell.find('"', 1) - 1);
    else cell = cell.substr(0, cell.find(','));
    std::vector<int> read;
    std::string digits;
    // The added comma ends the last run of digits; without it a cell of "5, 30, 50" would lose the
    // 50. Anything that is not a digit counts as a separator, brackets and spaces included.
    for (char c : cell + ",") {
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits += c;
      } else if (!digits.empty()) {
        // Cutting to nine digits keeps stoi within int, since it throws on a value that does not
        // fit.
        read.push_back(std::stoi(digits.substr(0, 9)));
        digits.clear();
      }
    }
    if (!read.empty()) amounts = read;
    break;
  }
  return amounts;
}

// Four received counters less two spent ones, a missing counter counting as 0. Received 100, 20, 0
// and 5 with 30 and 15 spent leaves 80. The key names match those sent back when a summon is
// refused for diamonds.
double DiamondsHeld(const std::map<std::string, double>& k) {
  auto at = [&k](const char* key) {
    auto it = k.find(key);
    return it == k.end() ? 0.0 : it->second;
  };
  return at("diamond_received_server") + at("diamond_received_local") +
         at("diamond_received_achievement") + at("diamond_received_fairy") -
         at("diamond_spent_server") - at("diamond_spent_local");
}

// Counters that have no entry yet read as 0, so a player who never spent anything needs no stored
// row.
double At(const std::map<std::string, double>& k, const char* key) {
  auto it = k.find(key);
  return it == k.end() ? 0.0 : it->second;
}

// Sends both running totals; the copies still free to spend are received less spent, the same
// reckoning Raise uses.
Json CardJson(const std::string& id, const PlayerStore::TomeCard& card) {
  return {{"gorak_id", id},
          {"quantity_received", card.received},
          {"quantity_spent", card.spent},
          {"level", card.level}};
}

Json CardList(const std::map<std::string, PlayerStore::TomeCard>& cards) {
  Json list = Json::array();
  for (const auto& [id, card] : cards) list.push_back(CardJson(id, card));
  return list;
}

// Lists the cards as stored, without consulting the card table, so a held card that is no longer
// active still appears.
EndpointReply List(ServerContext& context, const EndpointRequest& request) {
  const PlayerStore::TomeRecord tome = context.players.Tome(request.player->playerId);
  return {200, Json{{"gorak_cards", CardList(tome.cards)}}};
}

// Raises one card as far as `levels` allows and its copies pay; the levels it rose.
int Raise(const Card& card, const TomeRules::CostTable& costs, PlayerStore::TomeCard& state,
          int levels) {
  int raised = 0;
  // A card below level 1 is not owned yet, so it cannot be raised; Gacha is what brings it to
  // level 1.
  while (raised < levels && state.level >= 1) {
    const std::optional<int> cost =
        TomeRules::UpgradeCost(costs, card.rarity, static_cast<int>(state.level), card.maxLevel);
    // Tested afresh for every level, because each step uses up copies and the next has its own
    // price. With 10 received and 3 spent, a cost of 5 is paid out of 7 and leaves 2, so another
    // cost of 5 stops the loop. A negative cost also stops it, as it would hand copies back.
    if (!cost || *cost < 0 || state.received - state.spent < *cost) break;
    state.spent += *cost;
    state.level += 1;
    ++raised;
  }
  return raised;
}

// Serves both upgrade routes: one named card by one level, or every held active card as far as its
// copies go. Only the single form must name a card and is refused when nothing rises; the other
// answers with an empty list.
EndpointReply Upgrade(ServerContext& context, const EndpointRequest& request, bool all) {
  const std::string& playerId = request.player->playerId;
  const std::map<std::string, Card> cards = TomeServer::ReadCards(context.documents);
  const TomeRules::CostTable costs = TomeServer::ReadCosts(context.documents);
  std::string cardId;
  if (!all) {
    const std::optional<std::string> sent = TextField(request.body, "gorak_id");
    if (!sent || !cards.count(*sent)) return FailedReply({400, "gorak_id names no card", {}});
    cardId = *sent;
  }
  // ChangeTome reports only true or false, so the callback leaves its refusal and the new card
  // states in these outer variables for the reply.
  std::optional<ErrorReply> refusal;
  std::map<std::string, PlayerStore::TomeCard> updated;
  const bool stored = context.players.ChangeTome(
      playerId, [&](const PlayerStore::TomeRecord& tome, const std::map<std::string, double>&)
                    -> std::optional<PlayerStore::TomeChange> {
        PlayerStore::TomeChange change;
        for (const auto& [id, card] : cards) {
          if (!all && id != cardId) continue;
          auto held = tome.cards.find(id);
          if (held == tome.cards.end()) continue;
          PlayerStore::TomeCard state = held->second;
          // For the upgrade of everything, maxLevel is just a bound on the number of steps: a card
          // at level 1 or above needs fewer than that to reach its top. Copies or UpgradeCost end
          // the loop sooner.
          if (Raise(card, costs, state, all ? card.maxLevel : 1) == 0) continue;
          // The order is copies received, copies spent, levels gained. These are differences from
          // the stored card, not its new totals, which go into updated for the reply.
          change.cardDeltas[id] = {0, state.spent - held->second.spent,
                                   state.level - held->second.level};
          updated[id] = state;
        }
        if (!all && updated.empty()) {
          refusal = ErrorReply{403, "the card cannot be upgraded", {}};
          return std::nullopt;
        }
        return change;
      });
  // A false result with no refusal set means the callback did not turn the change down, so it is
  // reported as a storage failure.
  if (!stored) return FailedReply(refusal.value_or(ErrorReply{500, "not stored", {}}));
  if (!all) return {200, Json{{"gorak_card", CardJson(cardId, updated.at(cardId))}}};
  return {200, Json{{"gorak_cards", CardList(updated)}}};
}

// Checks the request and loads the tables first, then does the price check, the draws and the
// payment in one ChangeTome callback, so the balance tested and the price charged belong to the
// same change.
EndpointReply Gacha(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  const Json& body = request.body;
  const std::optional<std::string> banner = TextField(body, "banner");
  const std::map<std::string, std::string> banners = ReadBanners(context.documents);
  if (!banner || !banners.count(*banner)) return FailedReply({400, "unknown banner", {}});
  const std::optional<long long> amount = PlayerCurrencies::WholeField(body, "num_summons");
  const std::vector<int> amounts = SummonAmounts(context.documents);
  if (!amount || std::find(amounts.begin(), amounts.end(), *amount) == amounts.end()) {
    return FailedReply({400, "num_summons is not a summon amount", {}});
  }
  if (!body.contains("use_gorak_souls") || !body["use_gorak_souls"].is_boolean()) {
    return FailedReply({400, "use_gorak_souls must be true or false", {}});
  }
  const bool souls = body["use_gorak_souls"].get<bool>();
  // Has to come before ChangeTome, since the callback below judges the price by the counters it is
  // given there.
  if (!souls) PlayerCurrencies::ApplyClientDiamondCounters(context, player, body);
  using PlayerCurrencies::ServerVar;
  // Price for the whole batch: 30 summons at the fallback of 100 souls cost 3000, at the fallback
  // of 5 diamonds 150. The floor at 0 stops a negative setting from paying the player to summon.
  const double price =
      static_cast<double>(*amount) *
      std::max(0.0, ServerVar(context.documents, souls ? "gorakCardSoulsCost" : "gorakCardDiamondCost",
                              souls ? 100 : 5));
  const double boost = std::max(0.0, ServerVar(context.documents, "bannerBoostWeightMult", 5));
  const std::map<std::string, Card> cards = TomeServer::ReadCards(context.documents);
  const auto rates = ReadRates(context.documents);
  const std::map<int, int> levelCosts = ReadLevelCosts(context.documents);
  const std::string today = TomeServer::Today(context);
  std::optional<ErrorReply> refusal;
  std::vector<std::pair<std::string, int>> drawn;  // card -> copies, in draw order
  Json reply;
  const bool stored = context.players.ChangeTome(
      player.playerId,
      [&](const PlayerStore::TomeRecord& tome, const std::map<std::string, double>& counters)
          -> std::optional<PlayerStore::TomeChange> {
        // The refusal carries the server's own counters in extra, so the client can correct the
        // figures it shows.
        if (souls && At(counters, "gorak_souls_collected") - At(counters, "gorak_souls_spent") < price) {
          Json extra = Json::object();
          TomeServer::AddSoulKeys(counters, tome, today, extra);
          refusal = ErrorReply{403, "not enough Gorak souls", extra};
          return std::nullopt;
        }
        if (!souls && DiamondsHeld(counters) < price) {
          Json extra = Json::object();
          for (const char* key : {"diamond_received_server", "diamond_spent_server",
                                  "diamond_received_local", "diamond_spent_local",
                                  "diamond_received_achievement", "diamond_received_fairy"}) {
            extra[key] = At(counters, key);
          }
          refusal = ErrorReply{409, "not enough diamonds", extra};
          return std::nullopt;
        }
        // The rates of the server's summon level, or of the nearest level below it.
        auto rate = rates.upper_bound(static_cast<int>(tome.summonLevel));
        // upper_bound finds the first level above the player's, so begin means that no row lies at
        // or below it, or that the table is empty. std::prev would then step off the map. With
        // rows 1, 5 and 10, level 7 finds 10 and steps back to 5.
        if (rate == rates.begin() || cards.empty()) {
          refusal = ErrorReply{500, "no summon rates", {}};
          return std::nullopt;
        }
        const std::array<int, TomeRules::kRarityCount>& weights = std::prev(rate)->second;
        const std::string boosted = banners.at(*banner);
        // Uses the stored lifetime count from before this summon, which the change below moves on
        // by the amount drawn.
        PlayerDraws draws(context.random, player, "gorak_gacha", {tome.numSummons});
        // Scales a 30-bit draw to a fraction from 0 up to but not including 1; 536870912 gives
        // 0.5.
        auto roll = [&draws] { return static_cast<double>(draws.Below(1u << 30)) / (1u << 30); };
        PlayerStore::TomeChange change;
        for (long long n = 0; n < *amount; ++n) {
          // Each summon rolls first for the rarity and then for a card within it. The rarity
          // weights therefore hold however many cards a rarity has.
          const int rarity = TomeRules::DrawWeighted(
              std::vector<double>(weights.begin(), weights.end()), roll());
          std::vector<const Card*> pool;
          std::vector<double> cardWeights;
          // pool and cardWeights are filled side by side, so an index into one fits the other.
          // With a boost of 5 and one boosted card among four, the weights are 5, 1, 1 and 1,
          // giving the boosted card five parts of eight.
          for (const auto& [id, card] : cards) {
            if (card.rarity != rarity) continue;
            pool.push_back(&card);
            cardWeights.push_back(!boosted.empty() && card.subType == boosted ? boost : 1.0);
          }
          const int pick = TomeRules::DrawWeighted(cardWeights, roll());
          // A negative pick means that no card was chosen, and it has to be skipped before it is
          // used as an index.
          if (pick < 0) continue;
          const Card& card = *pool[static_cast<size_t>(pick)];
          // Repeats are merged into one entry by a linear search, because a map would sort by id
          // and lose the draw order that the rewards list keeps.
          auto seen = std::find_if(drawn.begin(), drawn.end(),
                                   [&card](const auto& d) { return d.first == card.id; });
          if (seen == drawn.end()) {
            drawn.emplace_back(card.id, 1);
          } else {
            ++seen->second;
          }
        }
        // A card not held, or held below level 1, also gains its first level here at no cost in
        // copies. Three copies of a new card give received 3, spent 0, level 1; three of an owned
        // one leave the level alone.
        for (const auto& [id, copies] : drawn) {
          auto held = tome.cards.find(id);
          const bool fresh = held == tome.cards.end() || held->second.level < 1;
          change.cardDeltas[id] = {copies, 0, fresh ? 1 : 0};
        }
        // The state starts as a copy of the stored record, so fields not set here keep their
        // values.
        change.writeState = true;
        change.state = tome;
        change.state.numSummons = tome.numSummons + *amount;
        // The maximum keeps a summon level once reached, even if the cost table now asks more
        // summons for it.
        change.state.summonLevel = std::max<int64_t>(
            tome.summonLevel, TomeRules::SummonLevelFor(levelCosts, change.state.numSummons));
        change.state.lastBanner = *banner;
        change.counterDeltas[souls ? "gorak_souls_spent" : "diamond_spent_server"] = price;
        // One research point for every summon.
        change.counterDeltas["research_points_received"] = static_cast<double>(*amount);
        reply["num_summons"] = change.state.numSummons;
        reply["summon_level"] = change.state.summonLevel;
        return change;
      });
  if (!stored) {
    const ErrorReply error = refusal.value_or(ErrorReply{500, "not stored", {}});
    platform::LogInfo(kLog, "player " + player.playerId + " summon refused: " + error.message);
    // Refusals for lack of funds, 403 and 409, go back in the body with their counters; the others
    // use the plain failure reply.
    return error.status == 400 || error.status == 500 ? FailedReply(error) : FailedReplyInBody(error);
  }
  const Json counters = PlayerCurrencies::CounterJson(context, player.playerId);
  for (const auto& [key, value] : counters.items()) reply[key] = value;
  // Reads the counters and tome again after the change, so the soul keys include the price just
  // paid. The date is the one taken before the change.
  TomeServer::AddSoulKeys(context.players.Currencies(player.playerId),
                          context.players.Tome(player.playerId), today, reply);
  Json rewards = Json::array();
  for (const auto& [id, copies] : drawn) {
    rewards.push_back({{"item_type", "gorak_card"},
                       {"data", {{"id", id}, {"count", copies}, {"rarity", cards.at(id).rarity}}}});
  }
  reply["gorak_card_rewards"] = rewards;
  return {200, reply};
}

// JSON object keys must be strings, so node ids are written as text; SetTree parses them back.
Json TreeJson(const std::map<int, int>& tree) {
  Json json = Json::object();
  for (const auto& [id, level] : tree) json[std::to_string(id)] = level;
  return json;
}

// The client sends node levels only; the cost comes from CheckResearchTree, which compares them
// with the stored tree and the points left, inside the same change that charges them.
EndpointReply SetTree(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const Json tree = request.body.value("research_tree", Json());
  if (!tree.is_object()) return FailedReply({400, "research_tree must be an object", {}});
  std::map<int, int> target;
  for (const auto& [key, value] : tree.items()) {
    const std::optional<double> id = DecimalNumber::Parse(key);
    const std::optional<long long> level = DecimalNumber::Whole(value, 1e6);
    // Ids must be whole and within a thousand million either way, so the casts to int below lose
    // nothing. One bad entry refuses the whole request before anything is stored.
    if (!id || *id != std::floor(*id) || std::abs(*id) > 1e9 || !level) {
      return FailedReply({400, "research_tree maps node ids to whole levels", {}});
    }
    target[static_cast<int>(*id)] = static_cast<int>(*level);
  }
  std::vector<TomeRules::ResearchNode> nodes;
  for (const ResearchRow& row : ReadResearch(context.documents)) nodes.push_back(row.node);
  std::optional<ErrorReply> refusal;
  std::map<int, int> committed;
  const bool stored = context.players.ChangeTome(
      playerId, [&](const PlayerStore::TomeRecord& tome, const std::map<std::string, double>& counters)
                    -> std::optional<PlayerStore::TomeChange> {
        // Points left to spend: 50 received and 20 spent leave 30.
        const long long points = static_cast<long long>(At(counters, "research_points_received") -
                                                        At(counters, "research_points_spent"));
        const TomeRules::ResearchVerdict verdict =
            TomeRules::CheckResearchTree(nodes, tome.research, target, points);
        if (!verdict.ok) {
          Json extra = Json::object();
          extra["research_tree"] = TreeJson(tome.research);
          extra["research_points_received"] = At(counters, "research_points_received");
          extra["research_points_spent"] = At(counters, "research_points_spent");
          refusal = ErrorReply{403, verdict.error, extra};
          return std::nullopt;
        }
        PlayerStore::TomeChange change;
        committed = tome.research;
        // Merges instead of replacing, so nodes the client leaves out keep their level. Stored
        // {1:3, 2:1} with {2:4} sent becomes {1:3, 2:4}.
        for (const auto& [id, level] : target) committed[id] = level;
        change.research = committed;
        change.counterDeltas["research_points_spent"] = static_cast<double>(verdict.cost);
        return change;
      });
  if (!stored) {
    const ErrorReply error = refusal.value_or(ErrorReply{500, "not stored", {}});
    platform::LogInfo(kLog, "player " + playerId + " research refused: " + error.message);
    return FailedReplyInBody(error);
  }
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["research_tree"] = TreeJson(committed);
  return {200, reply};
}

}  // namespace

namespace TomeServer {

// Card id -> card, active rows only. Upgrades, summons and soul bonuses go through this map, so
// switching a card off stops these for it while the player's stored copies remain.
std::map<std::string, Card> ReadCards(DocumentStore& documents) {
  std::map<std::string, Card> cards;
  std::shared_ptr<const InfoDoc> doc = Document(documents, "GorakCardInfo");
  if (!doc) return cards;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    const std::string active = doc->GetCellString(row, "IsActive", false);
    if (active != "True" && active != "true" && active != "TRUE") continue;
    Card card;
    card.id = doc->GetCellString(row, "GorakID", false);
    card.rarity = Number(*doc, row, "Rarity");
    // Rarity indexes the fixed-size weight and cost arrays, so a row outside that range is dropped
    // here and later code need not test it again.
    if (card.id.empty() || card.rarity < 0 || card.rarity >= TomeRules::kRarityCount) continue;
    card.maxLevel = Number(*doc, row, "MaxLevel");
    card.subType = doc->GetCellString(row, "SubType", false);
    card.bonusType = doc->GetCellString(row, "BonusType", false);
    card.effectPerLevel =
        DecimalNumber::Parse(doc->GetCellString(row, "EffectPerLevel", false)).value_or(0);
    card.growthExpo = DecimalNumber::Parse(doc->GetCellString(row, "GrowthExpo", false)).value_or(0);
    cards[card.id] = card;
  }
  return cards;
}

// Card level -> copies needed for each rarity, using the same numbered columns as the summon
// rates. A missing table gives an empty cost table.
TomeRules::CostTable ReadCosts(DocumentStore& documents) {
  TomeRules::CostTable costs;
  std::shared_ptr<const InfoDoc> doc = Document(documents, "GorakCardUpgradeCostInfo");
  if (!doc) return costs;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    TomeRules::CostRow cost{};
    for (int r = 0; r < TomeRules::kRarityCount; ++r) {
      cost[static_cast<size_t>(r)] = Number(*doc, row, ("Rarity" + std::to_string(r)).c_str());
    }
    costs[Number(*doc, row, "Level")] = cost;
  }
  return costs;
}

// The starting balance is entered as souls collected, with nothing spent. An amount of 99.9 gives
// 99, and one that is infinite or not a number gives 0 rather than the upper limit.
std::map<std::string, double> StartingCounters(DocumentStore& documents) {
  const double souls = PlayerCurrencies::ServerVar(documents, "gorakSoulsStartingAmount", 5000);
  // Whole souls within what the device counts; a negative amount starts the player with none.
  const double whole = std::isfinite(souls) ? std::clamp(std::floor(souls), 0.0, 2147483647.0) : 0.0;
  return {{"gorak_souls_collected", whole}};
}

// The day turns at midnight UTC for every player, by the context's clock. The text is compared for
// equality with the stored soulsDay, so the format must not change on one side alone. Ten
// characters and the terminator fit the buffer.
std::string Today(const ServerContext& context) {
  const std::time_t now = std::chrono::system_clock::to_time_t(context.now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// Works out how many souls a prestige grants and stores nothing; the caller has to record the
// result. Card and research bonuses are gathered first, then the client's count is held to the
// server's reckoning and to the prestige and daily caps.
int PrestigeSouls(ServerContext& context, const PlayerStore::TomeRecord& tome, long long sent,
                  long long stage, long long startStage, const std::string& today) {
  using PlayerCurrencies::ServerVar;
  TomeRules::SoulBonuses bonuses;
  // Types without "Mult" in their name are summed and those with it are multiplied in. A type
  // other than these five has no bearing on souls and is ignored.
  auto add = [&bonuses](const std::string& type, double amount, bool additive) {
    if (type == "GorakSoulsChance" && additive) bonuses.chance += amount;
    if (type == "GorakSoulsChanceMult" && !additive) bonuses.chanceMult *= amount;
    if (type == "GorakSoulsPerDay" && additive) bonuses.perDay += amount;
    if (type == "GorakSoulsPerDayMult" && !additive) bonuses.perDayMult *= amount;
    if (type == "GorakSoulsPerPrestige" && additive) bonuses.perPrestige += amount;
  };
  auto isAdditive = [](const std::string& type) { return type.find("Mult") == std::string::npos; };
  for (const auto& [id, card] : ReadCards(context.documents)) {
    auto held = tome.cards.find(id);
    if (held == tome.cards.end() || held->second.level < 1) continue;
    // A stored level above the table's maximum counts as the maximum, so lowering that maximum
    // also lowers the bonus of cards already past it.
    const double level = static_cast<double>(std::min<int64_t>(held->second.level, card.maxLevel));
    // Linear part plus growth raised to the level: 0.5 per level with growth 1.5 at level 2 gives
    // 1 + 2.25 = 3.25. Research uses the same form with a base added.
    add(card.bonusType, card.effectPerLevel * level + std::pow(card.growthExpo, level),
        isAdditive(card.bonusType));
  }
  for (const ResearchRow& row : ReadResearch(context.documents)) {
    auto held = tome.research.find(row.node.id);
    if (held == tome.research.end() || held->second < 1) continue;
    const double level = std::min(held->second, row.node.maxLevel);
    add(row.bonusType, row.base + row.perLevel * level + std::pow(row.growth, level),
        isAdditive(row.bonusType));
  }
  TomeRules::SoulSettings settings;
  settings.baseDropChance =
      static_cast<float>(ServerVar(context.documents, "gorakSoulsBaseDropChance", 0.1));
  settings.maxPerDay = static_cast<int>(ServerVar(context.documents, "gorakSoulsMaxPerDay", 1000));
  settings.maxPerPrestige =
      static_cast<int>(ServerVar(context.documents, "gorakSoulsMaxPerPrestige", 100));
  const int reckoned =
      TomeRules::SoulsForRun(TomeRules::SoulChance(settings, bonuses), stage, startStage);
  // The stored daily total counts only if it was made today; on a new day the old figure is
  // ignored and the count starts from 0.
  const int today_ = tome.soulsDay == today ? static_cast<int>(tome.soulsToday) : 0;
  // Takes the lower of the client's count and the server's: 80 sent against 60 reckoned gives 60,
  // and a negative count gives 0. The upper bound keeps the cast within int.
  const int run = static_cast<int>(std::clamp<long long>(std::min<long long>(sent, reckoned), 0, 2000000000));
  return TomeRules::SoulsGranted(run, TomeRules::PrestigeSoulCap(settings, bonuses),
                                 TomeRules::DailySoulCap(settings, bonuses), today_);
}

// The daily figure is sent as 0 when it belongs to another day, matching how PrestigeSouls treats
// it. Other keys already in the reply are left alone.
void AddSoulKeys(const std::map<std::string, double>& counters, const PlayerStore::TomeRecord& tome,
                 const std::string& today, Json& reply) {
  reply["gorak_souls_collected"] = At(counters, "gorak_souls_collected");
  reply["gorak_souls_spent"] = At(counters, "gorak_souls_spent");
  reply["daily_gorak_souls_collected"] = tome.soulsDay == today ? tome.soulsToday : 0;
}

// Adds the tome's stored state to a wider reply, using the same key names as the summon and
// research replies.
void AddSyncKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  const PlayerStore::TomeRecord tome = context.players.Tome(playerId);
  reply["num_summons"] = tome.numSummons;
  reply["summon_level"] = tome.summonLevel;
  reply["LastSelectedBannerId"] = tome.lastBanner;
  reply["research_tree"] = TreeJson(tome.research);
  AddSoulKeys(context.players.Currencies(playerId), tome, Today(context), reply);
}

}  // namespace TomeServer

// Declared ahead because the group macro names the function before its definition.
void AddTomeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Tome, AddTomeEndpoints);

// The handlers hold the context by reference, so it must outlive the table. They use
// request.player without testing it, so a new route here needs the same required authentication.
void AddTomeEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/gorak_cards/list", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return List(context, r); });
  table.Add("POST", "/gorak_cards/upgrade", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Upgrade(context, r, false); });
  table.Add("POST", "/gorak_cards/upgrade_all", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Upgrade(context, r, true); });
  table.Add("POST", "/gorak_cards/gacha", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Gacha(context, r); });
  table.Add("POST", "/research_tree/set_tree", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return SetTree(context, r); });
}
