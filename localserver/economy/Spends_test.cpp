// Spends under load and under a killed server: perks and salvages at once on kept-alive
// connections lose no diamond spent and lower no device counter, and a server killed again and
// again while a player spends and prestiges keeps every change it acknowledged, each whole or not
// at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "formulas/ArtifactFormulas.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using Json = platform::Json;

constexpr int kPerkCost = 7;

// Ten artifacts, none enchantable, each discovery step 10 relics: the relics spent are 10 for
// each artifact owned.
void WriteSpendDocuments(const std::function<void(const std::string&, const std::string&)>& write) {
  std::string artifacts =
      "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,CostExpo,"
      "DiscoveryPool,EnchantmentPool,EnchantmentMult,BonusIcon,Tier\n";
  std::string costs = "ArtifactCount,RelicCost\n";
  for (int i = 0; i < 10; ++i) {
    artifacts += "Artifact" + std::to_string(i) + ",0,AllDamage,0.1,1,1,1,2,0,-1,2,Dmg,0\n";
    costs += std::to_string(i + 1) + ",10\n";
  }
  write("ArtifactInfo.csv", artifacts);
  write("ArtifactCostInfo.csv", costs);
  write("PerkInfo.csv", "PerkID,BaseCost,Duration\nDoom," + std::to_string(kPerkCost) + ",0\n");
}

Json Ids(const ProtocolTestClient& client, Json extra = Json::object()) {
  Json body = {{"ad_id", client.adId}};
  for (auto& [key, value] : extra.items()) body[key] = value;
  return body;
}

class ConcurrentSpendsTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteSpendDocuments(
        [this](const std::string& name, const std::string& text) { WriteDocument(name, text); });
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS_AND_TWO_SERVERS(ConcurrentSpendsTest);

TEST_P(ConcurrentSpendsTest, PerksAndSalvagesAtOnceKeepEveryDiamondSpent) {
  ProtocolTestClient owner = Client();
  const std::string playerId = Register(owner);
  server_->Players().SetCurrencies(
      playerId, {{"relics_received_server", 1e6}, {"diamond_received_server", 1e6}});
  for (int i = 0; i < 10; ++i) ASSERT_EQ(owner.Post("/artifact/purchase", Ids(owner)).status, 200);
  const int fee = ArtifactFormulas::SalvageCost(10, 1.31, 10, 2.93, 8, 43, 2000);

  // Each thread on its own kept-alive connection: a perk, a salvage and a buy-back of one of the
  // ten artifacts, which five threads share, over and over.
  constexpr int kThreads = 50, kRounds = 12;
  std::atomic<int> perks{0}, salvages{0}, buyBacks{0}, unexpected{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ProtocolTestClient client = KeptAliveClient(owner.token);
      const Json artifact = {{"artifact_id", "Artifact" + std::to_string(t % 10)}};
      for (int round = 0; round < kRounds; ++round) {
        // Each perk also reports a device spend of its own; the largest must stand at the end.
        const Json perkBody = {{"perk_id", "doom"}, {"diamond_spent_local", round * kThreads + t}};
        const int perk = client.Post("/perks/activate", Ids(client, perkBody)).status;
        const int salvage = client.Post("/artifact/salvage", Ids(client, artifact)).status;
        const int buyBack = client.Post("/artifact/purchase", Ids(client, artifact)).status;
        perks += perk == 200;
        salvages += salvage == 200;
        buyBacks += buyBack == 200;
        // Another thread's salvage or buy-back of the same artifact came first: 406.
        unexpected +=
            (perk != 200) + (salvage != 200 && salvage != 406) + (buyBack != 200 && buyBack != 406);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(unexpected.load(), 0);
  EXPECT_EQ(perks.load(), kThreads * kRounds);
  EXPECT_GT(salvages.load(), 0);
  ProtocolReply sync = owner.Post("/player/sync", Ids(owner));
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["diamond_spent_server"].get<long long>(),
            static_cast<long long>(perks.load()) * kPerkCost +
                static_cast<long long>(salvages.load()) * fee);
  EXPECT_EQ(sync.body["diamond_spent_local"].get<long long>(), kThreads * kRounds - 1);
  // Every salvage gave back one step and every buy-back paid one again.
  int owned = 0;
  const ProtocolReply list = owner.Post("/artifact/list", Ids(owner));
  for (const Json& entry : list.body["artifact_list"]) {
    owned += entry["level"].get<double>() > 0;
  }
  EXPECT_EQ(owned, 10 - salvages.load() + buyBacks.load());
  EXPECT_EQ(sync.body["relics_spent"].get<double>(), 10.0 * owned);
}

TEST_P(ConcurrentSpendsTest, DeviceSpendsReportedBesidePerksNeverTakeTheBalanceBelowZero) {
  ProtocolTestClient owner = Client();
  const std::string playerId = Register(owner);

  // Diamonds arrive a few at a time while half the threads buy perks with them and the other
  // half sync a device spend of more than was ever received, so each sync takes whatever room
  // is left at its moment and races the perks for it.
  constexpr int kThreads = 50, kRounds = 12, kGrants = 300;
  std::atomic<bool> granting{true};
  std::atomic<int> perks{0}, unexpected{0};
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int i = 0; i < kGrants; ++i) {
      server_->Players().ChangeCurrencies(playerId, [](const std::map<std::string, double>&) {
        return std::map<std::string, double>{{"diamond_received_server", kPerkCost}};
      });
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    granting = false;
  });
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ProtocolTestClient client = KeptAliveClient(owner.token);
      for (int round = 0; round < kRounds || granting; ++round) {
        if (t % 2 == 0) {
          const int status =
              client.Post("/perks/activate", Ids(client, {{"perk_id", "doom"}})).status;
          perks += status == 200;
          unexpected += status != 200 && status != 409;  // 409: nothing left to pay with
        } else {
          const Json claim = {{"diamond_spent_local", 1000000000}};
          unexpected += client.Post("/player/sync", Ids(client, claim)).status != 200;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(unexpected.load(), 0);
  std::map<std::string, double> counters = server_->Players().Currencies(playerId);
  EXPECT_EQ(counters["diamond_received_server"], kGrants * kPerkCost);
  EXPECT_EQ(counters["diamond_spent_server"], static_cast<double>(perks.load()) * kPerkCost);
  EXPECT_GT(counters["diamond_spent_local"], 0);
  EXPECT_GT(perks.load(), 0);
  EXPECT_LE(counters["diamond_spent_server"] + counters["diamond_spent_local"],
            counters["diamond_received_server"]);
}

TEST_P(ConcurrentSpendsTest, AClanPaymentBesideAPerkNeverSpendsMoreThanWasReceived) {
  // Held: the price and 5 diamonds more, so the clan payment (400 to create, 800 to rename) and
  // a perk of 7 cannot both be paid. On two servers each request goes to another one.
  const struct {
    const char* name;
    const char* path;
    double price;
  } cases[] = {{"create", "/clan/create", 400}, {"rename", "/clan/update_name", 800}};
  constexpr int kPairs = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int pair = 0; pair < kPairs; ++pair) {
      SCOPED_TRACE(pair);
      ProtocolTestClient owner = Client();
      const std::string playerId = Register(owner);
      const std::string name = std::string(c.name) + " " + std::to_string(pair);
      const bool rename = std::string(c.path) == "/clan/update_name";
      server_->Players().SetCurrencies(
          playerId, {{"diamond_received_server", (rename ? 400 : 0) + c.price + 5}});
      if (rename) {
        ASSERT_EQ(owner.Post("/clan/create", Ids(owner, {{"name", "old " + name}, {"description", ""}}))
                      .status,
                  200);
      }
      const Json body =
          rename ? Json{{"clan_name", name}} : Json{{"name", name}, {"description", ""}};
      ProtocolTestClient clanClient = KeptAliveClient(owner.token);
      ProtocolTestClient perkClient = KeptAliveClient(owner.token);
      std::atomic<bool> go{false};
      int clanStatus = 0, perkStatus = 0;
      std::thread clan([&] {
        while (!go) std::this_thread::yield();
        clanStatus = clanClient.Post(c.path, Ids(clanClient, body)).status;
      });
      std::thread perk([&] {
        while (!go) std::this_thread::yield();
        perkStatus = perkClient.Post("/perks/activate", Ids(perkClient, {{"perk_id", "doom"}})).status;
      });
      go = true;
      clan.join();
      perk.join();
      EXPECT_NE(clanStatus == 200, perkStatus == 200) << clanStatus << " " << perkStatus;
      std::map<std::string, double> counters = server_->Players().Currencies(playerId);
      EXPECT_LE(counters["diamond_spent_server"], counters["diamond_received_server"]);
      EXPECT_EQ(counters["diamond_spent_server"], (rename ? 400 : 0) +
                                                      (clanStatus == 200 ? c.price : 0) +
                                                      (perkStatus == 200 ? kPerkCost : 0));
    }
  }
}

// ---- the killed server ----

// Four artifacts, the first two enchantable; every paid step has its own price.
void WriteKillDocuments(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  };
  write("ArtifactInfo.csv",
        "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,CostExpo,"
        "DiscoveryPool,EnchantmentPool,EnchantmentMult,BonusIcon,Tier\n"
        "Artifact1,0,AllDamage,0.1,1,1,1,2,0,0,2,Dmg,0\n"
        "Artifact2,0,AllDamage,0.1,1,1,1,2,0,0,2,Dmg,0\n"
        "Artifact3,0,AllDamage,0.1,1,1,1,2,0,-1,2,Dmg,0\n"
        "Artifact4,0,AllDamage,0.1,1,1,1,2,0,-1,2,Dmg,0\n");
  write("ArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,10\n2,20\n3,30\n4,40\n5,50\n6,60\n");
  write("PerkInfo.csv", "PerkID,BaseCost,Duration\nDoom," + std::to_string(kPerkCost) + ",0\n");
  // The loop reports stage 100 milliseconds into each run, on the server's own clock: a margin
  // this wide believes it, so every prestige pays however fast the requests come.
  write("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\nstageReportMargin,1e6,1e6\n");
}
constexpr double kStepCosts[] = {10, 20, 30, 40, 50, 60};

// What the server holds for the player.
struct State {
  std::map<std::string, double> counters;
  std::map<std::string, Json> rows;
  long long prestigeCount = 0;
};

std::set<std::string> ChangedCounters(const State& before, const State& after) {
  std::set<std::string> changed;
  for (const auto& [key, value] : after.counters) {
    if (before.counters.at(key) != value) changed.insert(key);
  }
  return changed;
}

std::set<std::string> ChangedRows(const State& before, const State& after) {
  std::set<std::string> changed;
  for (const auto& [id, row] : after.rows) {
    auto was = before.rows.find(id);
    if (was == before.rows.end() || was->second != row) changed.insert(id);
  }
  return changed;
}

// Every relic spent is held by an owned artifact's levels or by one of the paid steps taken.
bool RelicsAccountedFor(const State& state) {
  double held = 0;
  size_t steps = 0;
  for (const auto& [id, row] : state.rows) {
    if (row["level"].get<double>() <= 0) continue;
    held += row["relics_spent"].get<double>();
    steps +=
        row["enchantment_level"].get<double>() > 0 && row["disenchantment_date"].is_null() ? 2 : 1;
  }
  for (size_t i = 0; i < steps && i < std::size(kStepCosts); ++i) held += kStepCosts[i];
  return state.counters.at("relics_spent") == held;
}

enum class SpendKind { Perk, Salvage, BuyBack, Disenchant, Enchant, Upgrade, Report, Prestige };

struct Op {
  SpendKind kind;
  std::string artifact;
};

// Whether `after` is `before` with the whole of `op` applied, and nothing else.
bool Applied(const Op& op, const State& before, const State& after, int fee) {
  const std::set<std::string> counters = ChangedCounters(before, after);
  const std::set<std::string> rows = ChangedRows(before, after);
  auto delta = [&](const char* key) { return after.counters.at(key) - before.counters.at(key); };
  auto only = [](const std::set<std::string>& changed, std::set<std::string> allowed) {
    for (const std::string& key : changed) {
      if (!allowed.count(key)) return false;
    }
    return true;
  };
  const bool sameCount = after.prestigeCount == before.prestigeCount;
  const std::set<std::string> justIt = {op.artifact};
  const Json* row = after.rows.count(op.artifact) ? &after.rows.at(op.artifact) : nullptr;
  if (!op.artifact.empty() && (!row || !before.rows.count(op.artifact))) return false;
  switch (op.kind) {
    case SpendKind::Perk:
      return counters == std::set<std::string>{"diamond_spent_server"} &&
             delta("diamond_spent_server") == kPerkCost && rows.empty() && sameCount;
    case SpendKind::Salvage:
      return only(counters, {"diamond_spent_server", "relics_spent"}) &&
             delta("diamond_spent_server") == fee && delta("relics_spent") < 0 && rows == justIt &&
             (*row)["level"] == 0 && sameCount;
    case SpendKind::Disenchant:
      return only(counters, {"diamond_spent_server", "relics_spent"}) &&
             delta("diamond_spent_server") == fee && delta("relics_spent") < 0 && rows == justIt &&
             !(*row)["disenchantment_date"].is_null() && sameCount;
    case SpendKind::BuyBack:
      return counters == std::set<std::string>{"relics_spent"} && delta("relics_spent") > 0 &&
             rows == justIt && (*row)["level"] == 1 && sameCount;
    case SpendKind::Enchant:
      return counters == std::set<std::string>{"relics_spent"} && delta("relics_spent") > 0 &&
             rows == justIt && (*row)["disenchantment_date"].is_null() && sameCount;
    case SpendKind::Upgrade:
      return counters == std::set<std::string>{"relics_spent"} && delta("relics_spent") > 0 &&
             rows == justIt &&
             (*row)["level"].get<double>() ==
                 before.rows.at(op.artifact)["level"].get<double>() + 1 &&
             sameCount;
    case SpendKind::Report: return false;  // a stage report changes none of these
    case SpendKind::Prestige:
      return only(counters, {"relics_received_server", "skill_points_received"}) &&
             delta("relics_received_server") > 0 && rows.empty() &&
             after.prestigeCount == before.prestigeCount + 1;
  }
  return false;
}

class KilledServerTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteKillDocuments(folder_.path() / "docs"); }

  void Start() {
    server_ = std::make_unique<testing_support::ServerProcess>(db_, folder_.path() / "docs");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    std::string token = client_ ? client_->token : "";
    client_ = std::make_unique<ProtocolTestClient>("127.0.0.1", server_->port());
    client_->token = token;
  }

  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    return client_->Post(path, Ids(*client_, std::move(extra)));
  }

  // None when a request found no server.
  std::optional<State> Read() {
    ProtocolReply sync = Post("/player/sync");
    ProtocolReply list = Post("/artifact/list");
    if (sync.status != 200 || list.status != 200) return std::nullopt;
    State state;
    for (const char* const* key = PlayerCurrencies::kCounterKeys; *key; ++key) {
      state.counters[*key] = sync.body[*key].get<double>();
    }
    state.prestigeCount = sync.body.value("prestige_count", -1LL);
    for (const Json& row : list.body["artifact_list"]) state.rows[row["artifact_id"]] = row;
    return state;
  }

  ProtocolReply Send(const Op& op, const State& state) {
    const Json artifact = {{"artifact_id", op.artifact}};
    switch (op.kind) {
      case SpendKind::Perk: return Post("/perks/activate", {{"perk_id", "doom"}});
      case SpendKind::Salvage: return Post("/artifact/salvage", artifact);
      case SpendKind::Disenchant: return Post("/artifact/disenchant", artifact);
      case SpendKind::BuyBack: return Post("/artifact/purchase", artifact);
      case SpendKind::Enchant: return Post("/artifact/enchant", artifact);
      case SpendKind::Upgrade:
        return Post("/artifact/upgrade", {{"artifact_upgrades", {{op.artifact, 1}}}});
      case SpendKind::Report: {
        client_->headerOverrides["X-Skr-Current-Stage"] = "100";
        ProtocolReply reply = Post("/player/sync");
        client_->headerOverrides.clear();
        return reply;
      }
      case SpendKind::Prestige:
        return Post("/prestige/prestige",
                    {{"stage", 100}, {"prestige_count", state.prestigeCount}});
    }
    return {};
  }

  testing_support::TempDir folder_;
  std::filesystem::path db_ = folder_.path() / "players.db";
  std::unique_ptr<testing_support::ServerProcess> server_;
  std::unique_ptr<ProtocolTestClient> client_;
};

TEST_F(KilledServerTest, EveryAcknowledgedChangeOutlivesTheKillsAndNoneIsHalfDone) {
  Start();
  ProtocolReply registered = Post("/player/register");
  ASSERT_EQ(registered.status, 200);
  client_->token = registered.body.value("auth_token", "");
  const std::string playerId = registered.body.value("player_id", "");
  ASSERT_EQ(server_->Stop(), 0);
  PlayerStore(db_.string())
      .SetCurrencies(playerId, {{"relics_received_server", 1e6}, {"diamond_received_server", 1e7}});
  Start();
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Post("/artifact/purchase").status, 200);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Post("/artifact/enchant").status, 200);
  const int fee = ArtifactFormulas::SalvageCost(4, 1.31, 10, 2.93, 8, 43, 2000);

  const std::vector<Op> cycle = {
      {SpendKind::Perk, ""},
      {SpendKind::Salvage, "Artifact3"},
      {SpendKind::BuyBack, "Artifact3"},
      {SpendKind::Salvage, "Artifact1"},
      {SpendKind::BuyBack, "Artifact1"},
      {SpendKind::Disenchant, "Artifact2"},
      {SpendKind::Enchant, "Artifact2"},
      {SpendKind::Upgrade, "Artifact4"},
      {SpendKind::Report, ""},
      {SpendKind::Prestige, ""},
  };
  std::optional<State> known = Read();
  ASSERT_TRUE(known);
  ASSERT_TRUE(RelicsAccountedFor(*known));
  std::mt19937 random(29);
  std::map<SpendKind, int> acknowledged;
  size_t next = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  constexpr int kKills = 20;
  const SpendKind kinds[] = {SpendKind::Perk,       SpendKind::Salvage, SpendKind::BuyBack,
                             SpendKind::Disenchant, SpendKind::Enchant, SpendKind::Upgrade,
                             SpendKind::Prestige};
  auto eachTwice = [&] {
    return std::all_of(std::begin(kinds), std::end(kinds), [&](SpendKind k) { return acknowledged[k] > 1; });
  };
  // At least kKills kills, and on until every kind was acknowledged twice: a slow machine gets
  // fewer requests through between two kills.
  for (int kill = 0; kill < kKills || !eachTwice(); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    const auto wait = std::chrono::milliseconds(std::uniform_int_distribution<>(20, 150)(random));
    std::thread killer([this, wait] {
      std::this_thread::sleep_for(wait);
      server_->Stop(SIGKILL);
    });
    // Requests one after another until the server is gone: the one then in flight (or the read
    // after it) may or may not have landed.
    std::optional<Op> pending;
    bool pendingAcknowledged = false;
    while (true) {
      const Op op = cycle[next++ % cycle.size()];
      ProtocolReply reply = Send(op, *known);
      if (reply.status == 0) {
        pending = op;
        break;
      }
      std::optional<State> now = Read();
      if (reply.status == 200) ++acknowledged[op.kind];
      if (!now) {
        // Acknowledged, but the server went before its figures were read.
        if (reply.status == 200 && op.kind != SpendKind::Report) {
          pending = op;
          pendingAcknowledged = true;
        }
        break;
      }
      ASSERT_TRUE(RelicsAccountedFor(*now));
      if (reply.status == 200 && op.kind != SpendKind::Report) {
        EXPECT_TRUE(Applied(op, *known, *now, fee)) << reply.body.dump();
      } else {
        // A refusal, or a report, leaves every figure as it was.
        EXPECT_TRUE(ChangedCounters(*known, *now).empty() && ChangedRows(*known, *now).empty() &&
                    known->prestigeCount == now->prestigeCount)
            << reply.body.dump();
      }
      known = now;
    }
    killer.join();
    Start();
    std::optional<State> after = Read();
    ASSERT_TRUE(after);
    ASSERT_TRUE(RelicsAccountedFor(*after));
    const bool unchanged = ChangedCounters(*known, *after).empty() &&
                           ChangedRows(*known, *after).empty() &&
                           known->prestigeCount == after->prestigeCount;
    const bool whole = pending && Applied(*pending, *known, *after, fee);
    // An acknowledged change is there whole; one in flight is there whole or not at all.
    EXPECT_TRUE(pendingAcknowledged ? whole : unchanged || whole);
    known = after;
  }
  // The loop spent, gave back and prestiged, all of it more than once.
  for (SpendKind kind : kinds) EXPECT_GT(acknowledged[kind], 1) << static_cast<int>(kind);
  ASSERT_EQ(server_->Stop(), 0);
}

}  // namespace
