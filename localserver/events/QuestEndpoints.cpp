// The quests minigame's sync and collect. The quests are the server's "MinigameEventQuestInfo";
// the quests the server tracks count its own records (prestiges in the minigame's window, the
// clan the player is in); the device's counts of the others are kept as their best report,
// bounded by what play allows of each quest kind in the time the minigame has run. A rung pays once, into the server's own currency
// counters; each request is one transaction. The exchange sells the server's deals for that
// currency, each deal's buys counted per minigame.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/storage/SeasonTables.h"
#include "localserver/storage/StoreDatabase.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
constexpr const char* kReceived = "quest_shop_currency_received";
constexpr const char* kSpent = "quest_shop_currency_spent";
// The balance is the minigame's own: each event's counters are named with its id, so a later
// minigame starts from nothing.
std::string EventCounter(const char* name, const SeasonTables::Minigame& m) {
  return std::string(name) + ":" + m.id;
}
// The most a device can count of a quest kind in a second of the minigame, the fastest play
// allows with room to spare: taps as fast as fingers go, every monster of a stage dying at once,
// a boss a stage, the rarer monsters, fairies, drops and grants far slower, the raids a fight
// of about a minute each, the daily reward once a UTC day. A kind not listed counts as a tap.
struct KindRate {
  const char* type;
  double perSecond;
};
constexpr KindRate kKindRates[] = {
    {"TapXTimes", 20},
    {"KillXGoraks", 10},
    {"KillXBosses", 1},
    {"Radeduvoze", 0.2},
    {"ManaMonster", 0.2},
    {"KillXSnap", 0.2},
    {"KillXSprout", 0.2},
    {"KillXHayst", 0.2},
    {"TapXFairies", 0.2},
    {"CollectXDiamondFairies", 0.05},
    {"CollectXEquipment", 0.2},
    {"CollectXCraftingShards", 2},
    {"UseXCraftingShards", 2},
    {"CollectXRaidCards", 0.5},
    {"CollectXEggs", 0.02},
    {"CollectXSkillPoints", 0.1},
    {"CollectXHeroWeapons", 0.2},
    {"LevelUpXRaidCards", 0.1},
    {"SummonXGorakSouls", 0.2},
    {"PerformXClanRaidAttacks", 1.0 / 60},
    {"PerformXSoloRaidAttacks", 1.0 / 60},
};
constexpr double kTapsPerSecond = 20;

struct Quest {
  std::string id, type;
  std::vector<double> requirements;
  std::vector<int64_t> rewards;
  bool clientTracked = true;
};

// The most a device can have counted of the quest since the minigame began.
double MostReachable(const Quest& quest, const SeasonTables::Minigame& m, int64_t now) {
  const double seconds = static_cast<double>(std::max<int64_t>(0, now - m.startAt));
  if (quest.type == "CollectDailyRewardXTimes") {
    // The day the minigame began and every UTC day begun since.
    return static_cast<double>(std::max<int64_t>(0, now / 86400 - m.startAt / 86400) + 1);
  }
  for (const KindRate& k : kKindRates) {
    if (quest.type == k.type) return std::floor(seconds * k.perSecond);
  }
  return seconds * kTapsPerSecond;
}

std::vector<double> Ladder(const std::string& text) {
  std::vector<double> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    if (auto v = DecimalNumber::Parse(piece); v && std::isfinite(*v) && *v >= 0) out.push_back(*v);
  }
  return out;
}

std::vector<Quest> ReadQuests(DocumentStore& documents) {
  std::vector<Quest> out;
  const std::optional<std::string> text = documents.Read("MinigameEventQuestInfo");
  if (!text) return out;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("MinigameEventQuestInfo", *text);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    Quest q;
    q.id = doc.GetCellString(row, "QuestID", false);
    q.type = doc.GetCellString(row, "Type", false);
    q.requirements = Ladder(doc.GetCellString(row, "Requirement", false));
    for (double r : Ladder(doc.GetCellString(row, "Reward", false))) {
      q.rewards.push_back(static_cast<int64_t>(r));
    }
    const std::string tracked = doc.GetCellString(row, "ClientTracked", false);
    q.clientTracked = !(tracked == "False" || tracked == "false" || tracked == "0");
    if (q.id.empty() || q.requirements.empty()) continue;
    out.push_back(q);
  }
  return out;
}

std::optional<SeasonTables::Minigame> Running(SqlSession& session, int64_t now) {
  for (const SeasonTables::Minigame& m : SeasonTables::ListedMinigames(session, now)) {
    if (m.type == "Quest" && m.startAt <= now && now <= m.endAt) return m;
  }
  return std::nullopt;
}

int64_t Rung(SqlSession& session, const std::string& minigame, const std::string& player,
             const std::string& quest) {
  SqlStatement q = session.Use(
      "SELECT COUNT(*) FROM minigame_quest_rungs WHERE minigame_id = ?1 AND player_id = ?2 "
      "AND quest_id = ?3");
  q.Bind(1, minigame).Bind(2, player).Bind(3, quest);
  return q.Step() ? q.ColumnInt(0) : 0;
}

double StoredProgress(SqlSession& session, const std::string& minigame, const std::string& player,
                      const std::string& quest) {
  SqlStatement q = session.Use(
      "SELECT progress FROM minigame_quest_progress WHERE minigame_id = ?1 AND player_id = ?2 "
      "AND quest_id = ?3");
  q.Bind(1, minigame).Bind(2, player).Bind(3, quest);
  return q.Step() ? q.ColumnDouble(0) : 0;
}

bool InClan(SqlSession& session, const std::string& player) {
  SqlStatement q = session.Use("SELECT 1 FROM clan_members WHERE player_id = ?1");
  q.Bind(1, player);
  return q.Step();
}

// The quest's count as the server takes it; a device's report of a quest it tracks is kept
// when it is higher, within the bound.
double Accomplished(SqlSession& session, const SeasonTables::Minigame& m, const Quest& quest,
                    const std::string& player, const Json& reported, int64_t now) {
  if (quest.type == "PrestigeXTimes") {
    return static_cast<double>(SeasonTables::PrestigesBetween(session, player, m.startAt, m.endAt + 1));
  }
  if (quest.type == "BeInAClan") return InClan(session, player) ? 1 : 0;
  if (!quest.clientTracked) return 0;
  double progress = StoredProgress(session, m.id, player, quest.id);
  auto it = reported.is_object() ? reported.find(quest.id) : reported.end();
  if (reported.is_object() && it != reported.end() && it->is_number()) {
    const double bound = MostReachable(quest, m, now);
    const double sent = std::clamp(it->get<double>(), 0.0, bound);
    if (sent > progress) {
      progress = sent;
      session
          .Use(
              "INSERT INTO minigame_quest_progress (minigame_id, player_id, quest_id, progress) "
              "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (minigame_id, player_id, quest_id) DO UPDATE "
              "SET progress = excluded.progress")
          .Bind(1, m.id)
          .Bind(2, player)
          .Bind(3, quest.id)
          .BindDouble(4, progress)
          .Run();
    }
  }
  return progress;
}

Json QuestInfo(SqlSession& session, const SeasonTables::Minigame& m,
               const std::vector<Quest>& quests, const std::string& player, const Json& reported,
               int64_t now) {
  Json list = Json::array();
  for (const Quest& quest : quests) {
    const int64_t rung = Rung(session, m.id, player, quest.id);
    const size_t at = std::min<size_t>(static_cast<size_t>(rung), quest.requirements.size() - 1);
    list.push_back({{"quest_id", quest.id},
                    {"reward_index", rung},
                    {"accomplished", Accomplished(session, m, quest, player, reported, now)},
                    {"completion_requirement", quest.requirements[at]}});
  }
  // Whole numbers: the device reads the balance as ints.
  return {{kReceived, static_cast<int64_t>(
                            PlayerStoreCounters::One(session, player, EventCounter(kReceived, m)))},
          {kSpent, static_cast<int64_t>(
                         PlayerStoreCounters::One(session, player, EventCounter(kSpent, m)))},
          {"quest_progress", list}};
}

Json Reported(const EndpointRequest& request) {
  auto it = request.body.find("client_quest_progress");
  return it != request.body.end() && it->is_object() ? *it : Json::object();
}

EndpointReply Sync(ServerContext& context, const EndpointRequest& request) {
  const std::string& player = request.player->playerId;
  const int64_t now = context.NowUnix();
  const std::vector<Quest> quests = ReadQuests(context.documents);
  const Json reported = Reported(request);
  std::optional<EndpointReply> out;
  context.players.ChangeSeasons(player, [&](SqlSession& session) {
    out.reset();
    std::optional<SeasonTables::Minigame> m = Running(session, now);
    if (!m) {
      out = FailedReply({404, "NoCurrentEventForTypeException", {}});
      return;
    }
    out = EndpointReply{200, {{"quest_info", QuestInfo(session, *m, quests, player, reported, now)}}};
  });
  return *out;
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  const std::string& player = request.player->playerId;
  const int64_t now = context.NowUnix();
  auto idIt = request.body.find("quest_id");
  if (idIt == request.body.end() || !idIt->is_string()) {
    return FailedReply({400, "quest_id must be a text", {}});
  }
  const std::string questId = idIt->get<std::string>();
  const std::vector<Quest> quests = ReadQuests(context.documents);
  auto found = std::find_if(quests.begin(), quests.end(),
                            [&](const Quest& q) { return q.id == questId; });
  if (found == quests.end()) return FailedReply({404, "QuestNotFoundException", {}});
  const Json reported = Reported(request);
  std::optional<EndpointReply> out;
  context.players.ChangeSeasons(player, [&](SqlSession& session) {
    out.reset();
    std::optional<SeasonTables::Minigame> m = Running(session, now);
    if (!m) {
      out = FailedReply({404, "NoCurrentEventForTypeException", {}});
      return;
    }
    const int64_t rung = Rung(session, m->id, player, questId);
    if (rung >= static_cast<int64_t>(found->requirements.size())) {
      out = FailedReply({409, "QuestAlreadyFinishedException", {}});
      return;
    }
    const double done = Accomplished(session, *m, *found, player, reported, now);
    if (done < found->requirements[static_cast<size_t>(rung)]) {
      out = FailedReply({409, "QuestNotAccomplishedException", {}});
      return;
    }
    session
        .Use(
            "INSERT INTO minigame_quest_rungs (minigame_id, player_id, quest_id, rung) "
            "VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, m->id)
        .Bind(2, player)
        .Bind(3, questId)
        .Bind(4, rung)
        .Run();
    const int64_t pay = found->rewards.empty()
                            ? 0
                            : found->rewards[std::min<size_t>(static_cast<size_t>(rung),
                                                              found->rewards.size() - 1)];
    PlayerStoreCounters::Add(session, player, EventCounter(kReceived, *m), static_cast<double>(pay));
    out = EndpointReply{
        200,
        {{"rewards",
          Json::array({{{"item_type", "minigame_quest_currency"}, {"data", {{"count", pay}}}}})},
         {"quest_info", QuestInfo(session, *m, quests, player, reported, now)}}};
  });
  return *out;
}

// ---- the exchange shop ----

// The deals the exchange rolls for every quests minigame, in the order shown. A reward is one
// kind the server keeps a counter of, so what a purchase pays is the server's to count.
struct Deal {
  int id;
  const char* kind;      // the reward kind's member name
  const char* itemType;  // the reply's item type
  const char* counter;   // the server's counter the reward adds to
  int64_t count;
  int64_t cost;
  int64_t maxPurchases;
};
constexpr Deal kDeals[] = {
    {1, "EquipmentShards", "equipment_shards", "equipment_shards_received", 20, 10, 20},
    {2, "Diamonds", "diamonds", "diamond_received_server", 10, 20, 10},
    {3, "Diamonds", "diamonds", "diamond_received_server", 150, 250, 3},
    {4, "SkillPoint", "skill_point", "skill_points_received", 1, 120, 5},
    {5, "RaidWildcard", "raid_wildcard", "raid_wildcards_received", 5, 60, 10},
    {6, "Diamonds", "diamonds", "diamond_received_server", 500, 800, 1},
};
// More units of one deal than any deal sells in one request.
constexpr int64_t kMostPerPurchase = 1000;

const Deal* FindDeal(int64_t id) {
  for (const Deal& d : kDeals) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

int64_t Bought(SqlSession& session, const std::string& minigame, const std::string& player,
               int dealId) {
  SqlStatement q = session.Use(
      "SELECT bought FROM minigame_purchases WHERE minigame_id = ?1 AND player_id = ?2 "
      "AND item_id = ?3");
  q.Bind(1, minigame).Bind(2, player).Bind(3, std::to_string(dealId));
  return q.Step() ? q.ColumnInt(0) : 0;
}

Json Products(SqlSession& session, const std::string& minigame, const std::string& player) {
  Json list = Json::array();
  for (const Deal& d : kDeals) {
    list.push_back({{"deal_id", d.id},
                    {"deal_reward_string", std::string(d.kind) + ":" + std::to_string(d.count)},
                    {"max_purchase_amount", d.maxPurchases},
                    {"currency_cost", d.cost},
                    {"buy_count", Bought(session, minigame, player, d.id)}});
  }
  return list;
}

EndpointReply ShopList(ServerContext& context, const EndpointRequest& request) {
  const std::string& player = request.player->playerId;
  const int64_t now = context.NowUnix();
  std::optional<EndpointReply> out;
  context.players.ChangeSeasons(player, [&](SqlSession& session) {
    out.reset();
    std::optional<SeasonTables::Minigame> m = Running(session, now);
    out = m ? EndpointReply{200, {{"products", Products(session, m->id, player)}}}
            : FailedReply({404, "NoCurrentEventForTypeException", {}});
  });
  return *out;
}

std::optional<int64_t> WholeNumber(const Json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

EndpointReply ShopPurchase(ServerContext& context, const EndpointRequest& request) {
  const std::string& player = request.player->playerId;
  const int64_t now = context.NowUnix();
  const std::optional<int64_t> dealId = WholeNumber(request.body, "deal_id");
  const std::optional<int64_t> amount = WholeNumber(request.body, "buy_amount");
  if (!dealId || !amount || *amount < 1 || *amount > kMostPerPurchase) {
    return FailedReply({400, "deal_id and buy_amount must be whole numbers, buy_amount from 1", {}});
  }
  const std::vector<Quest> quests = ReadQuests(context.documents);
  std::optional<EndpointReply> out;
  context.players.ChangeSeasons(player, [&](SqlSession& session) {
    out.reset();
    std::optional<SeasonTables::Minigame> m = Running(session, now);
    if (!m) {
      out = FailedReply({404, "NoCurrentEventForTypeException", {}});
      return;
    }
    const Deal* deal = FindDeal(*dealId);
    if (!deal) {
      out = FailedReply({409, "DealIdNotRolledException", {}});
      return;
    }
    const int64_t bought = Bought(session, m->id, player, deal->id);
    if (bought + *amount > deal->maxPurchases) {
      out = FailedReply({409, "MaxPurchasesException", {}});
      return;
    }
    const double balance = PlayerStoreCounters::One(session, player, EventCounter(kReceived, *m)) -
                           PlayerStoreCounters::One(session, player, EventCounter(kSpent, *m));
    const double price = static_cast<double>(deal->cost * *amount);
    if (balance < price) {
      // The device's balance is out of step: the extra carries the server's quest state, from
      // which it corrects its balance, so it travels in the body the client reads.
      out = FailedReplyInBody({409, "NotEnoughCurrencyException",
                               QuestInfo(session, *m, quests, player, Json::object(), now)});
      return;
    }
    PlayerStoreCounters::Add(session, player, EventCounter(kSpent, *m), price);
    session
        .Use(
            "INSERT INTO minigame_purchases (minigame_id, player_id, item_id, bought) "
            "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (minigame_id, player_id, item_id) DO UPDATE "
            "SET bought = minigame_purchases.bought + excluded.bought")
        .Bind(1, m->id)
        .Bind(2, player)
        .Bind(3, std::to_string(deal->id))
        .Bind(4, *amount)
        .Run();
    const int64_t count = deal->count * *amount;
    PlayerStoreCounters::Add(session, player, deal->counter, static_cast<double>(count));
    out = EndpointReply{
        200,
        {{"rewards", Json::array({{{"item_type", deal->itemType}, {"data", {{"count", count}}}}})},
         {"products", Products(session, m->id, player)}}};
  });
  return *out;
}

void AddQuestEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/minigames_quest/sync", Sync);
  add("/minigames_quest/collect", Collect);
  add("/minigames_quest/exchange/list", ShopList);
  add("/minigames_quest/exchange/purchase", ShopPurchase);
}

}  // namespace

SKYREND_ENDPOINT_GROUP(QuestMinigame, AddQuestEndpoints);
