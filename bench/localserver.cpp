// The local server under kept-alive clients: each client is its own thread with one persistent
// connection and sends signed requests as the game does (full protocol check, token lookup and
// a database write per request). Two workloads: /player/sync alone, and a mixed write load (a
// sync, an uploaded save, a skill-point collection in a transaction of the player's, an equip of
// spells). Runs on the SQLite file (one server, in this process) and on PostgreSQL with 1, 2 and
// 4 skyrend-server processes behind HAProxy (tools/cluster/cluster). Reports requests per
// second, latency percentiles, failed requests and connections the client had to open again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "localserver/core/GameServer.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunTime = std::chrono::seconds(3);
enum Workload { kSync = 0, kMixedWrites = 1 };
// Connections each PostgreSQL server keeps.
constexpr int kPoolSize = 16;

struct BenchClient {
  std::unique_ptr<ProtocolTestClient> protocol;
  std::string playerId;
  std::atomic<int> connections{0};
  std::vector<double> latenciesMs;
  int64_t failures = 0;
};

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

// One request of the workload, the `n`th of the client.
ProtocolReply Send(BenchClient& client, Workload workload, int64_t n) {
  platform::Json body = {{"ad_id", client.protocol->adId}, {"player_id", client.playerId}};
  if (workload == kSync) return client.protocol->Post("/player/sync", body);
  switch (n % 4) {
    case 0: return client.protocol->Post("/player/sync", body);
    case 1:
      body["description"] = "bench " + std::to_string(n);
      body["all_save"] = "{}";
      return client.protocol->Post("/report/upload_save", body);
    case 2:
      // The stage the run is believed at: the collection runs its transaction, paying nothing.
      body["stage"] = 1;
      return client.protocol->Post("/skilltree/collect", body);
    default:
      body["spells"] = platform::Json::object();
      return client.protocol->Post("/spells/equip", body);
  }
}

// Registers `clientCount` players on the server at `port` and drives them for the run time.
void Drive(benchmark::State& state, int port, int clientCount, Workload workload) {
  std::vector<std::unique_ptr<BenchClient>> clients;
  for (int i = 0; i < clientCount; ++i) {
    auto client = std::make_unique<BenchClient>();
    client->protocol = std::make_unique<ProtocolTestClient>("127.0.0.1", port);
    // As the game's HTTP stack does: one connection kept open, no send coalescing.
    httplib::Client& raw = client->protocol->Raw();
    raw.set_keep_alive(true);
    raw.set_tcp_nodelay(true);
    std::atomic<int>* opened = &client->connections;
    raw.set_socket_options([opened](socket_t) { opened->fetch_add(1); });
    client->protocol->adId = "benchad" + std::to_string(i);
    ProtocolReply registered =
        client->protocol->Post("/player/register", {{"ad_id", client->protocol->adId}});
    client->protocol->token = registered.body.value("auth_token", "");
    client->playerId = registered.body.value("player_id", "");
    clients.push_back(std::move(client));
  }

  double seconds = 0;
  for (auto _ : state) {
    std::latch start(clientCount + 1);
    std::vector<std::thread> threads;
    for (auto& client : clients) {
      threads.emplace_back([&start, workload, c = client.get()] {
        start.arrive_and_wait();
        Clock::time_point end = Clock::now() + kRunTime;
        for (int64_t n = 0; Clock::now() < end; ++n) {
          Clock::time_point sent = Clock::now();
          ProtocolReply reply = Send(*c, workload, n);
          std::chrono::duration<double, std::milli> took = Clock::now() - sent;
          c->latenciesMs.push_back(took.count());
          if (reply.status != 200) ++c->failures;
        }
      });
    }
    Clock::time_point began = Clock::now();
    start.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
    seconds += std::chrono::duration<double>(Clock::now() - began).count();
  }

  std::vector<double> latencies;
  int64_t failures = 0;
  int64_t reconnects = 0;
  for (auto& client : clients) {
    latencies.insert(latencies.end(), client->latenciesMs.begin(), client->latenciesMs.end());
    failures += client->failures;
    // The registration opened the first connection; every further one is a reconnect.
    reconnects += std::max(0, client->connections.load() - 1);
  }
  const auto requests = static_cast<int64_t>(latencies.size());
  state.counters["requests/s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
  state.counters["p50_ms"] = Percentile(latencies, 0.50);
  state.counters["p99_ms"] = Percentile(latencies, 0.99);
  state.counters["failures"] = static_cast<double>(failures);
  state.counters["reconnects"] = static_cast<double>(reconnects);
}

// args: clients, workload. One server in this process on a SQLite file.
void BM_SqliteKeptAlive(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  std::random_device random;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyrend-bench-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ServerOptions options;
  options.port = 0;
  options.dbPath = (folder / "players.db").string();
  options.documentsDir = folder.string();
  {
    GameServer server(options);
    if (!server.Start()) {
      state.SkipWithError("server did not start");
      return;
    }
    Drive(state, server.Port(), static_cast<int>(state.range(0)),
          static_cast<Workload>(state.range(1)));
  }
  std::filesystem::remove_all(folder);
}

// The cluster of the last PostgreSQL run, kept while the next asks for as many servers.
std::unique_ptr<testing_support::PostgresTestCluster>& Cluster() {
  static std::unique_ptr<testing_support::PostgresTestCluster> cluster;
  return cluster;
}

// args: servers, clients, workload. Each server a skyrend-server process on one PostgreSQL
// database, HAProxy in front; the clients talk to HAProxy.
void BM_PostgreSQLBehindHAProxy(benchmark::State& state) {
  const int servers = static_cast<int>(state.range(0));
  auto& cluster = Cluster();
  if (!cluster || static_cast<int>(cluster->ServerPorts().size()) != servers) {
    cluster.reset();
    std::string why;
    cluster = testing_support::PostgresTestCluster::Start(servers, &why,
                                                          "--pool " + std::to_string(kPoolSize));
    if (!cluster) {
      state.SkipWithError(why.c_str());
      return;
    }
  }
  Drive(state, cluster->BalancerPort(), static_cast<int>(state.range(1)),
        static_cast<Workload>(state.range(2)));
}

}  // namespace

BENCHMARK(BM_SqliteKeptAlive)
    ->ArgNames({"clients", "mixed"})
    ->ArgsProduct({{1, 4, 16, 64}, {kSync, kMixedWrites}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Server counts outermost, so each cluster serves all its runs before the next starts.
BENCHMARK(BM_PostgreSQLBehindHAProxy)
    ->ArgNames({"servers", "clients", "mixed"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int servers : {1, 2, 4}) {
        for (int clients : {16, 64}) {
          for (int workload : {kSync, kMixedWrites}) b->Args({servers, clients, workload});
        }
      }
    })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
