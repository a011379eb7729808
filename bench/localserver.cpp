// The local server's player sync over loopback under 1, 4 and 16 kept-alive clients: each client
// is its own thread with one persistent connection and sends signed requests as the game does
// (full protocol check, token lookup and SQLite write per request). Reports requests per second,
// latency percentiles, failed requests and connections the client had to open again.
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

#include "localserver/GameServer.h"
#include "localserver/ProtocolTestClient.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunTime = std::chrono::seconds(3);

struct BenchClient {
  std::unique_ptr<ProtocolTestClient> protocol;
  platform::Json body;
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

void BM_PlayerSyncKeptAlive(benchmark::State& state) {
  const int clientCount = static_cast<int>(state.range(0));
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
    std::vector<std::unique_ptr<BenchClient>> clients;
    for (int i = 0; i < clientCount; ++i) {
      auto client = std::make_unique<BenchClient>();
      client->protocol = std::make_unique<ProtocolTestClient>("127.0.0.1", server.Port());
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
      client->body = {{"ad_id", client->protocol->adId},
                      {"player_id", registered.body.value("player_id", "")}};
      clients.push_back(std::move(client));
    }

    int64_t requests = 0;
    double seconds = 0;
    for (auto _ : state) {
      std::latch start(clientCount + 1);
      std::vector<std::thread> threads;
      for (auto& client : clients) {
        threads.emplace_back([&start, c = client.get()] {
          start.arrive_and_wait();
          Clock::time_point end = Clock::now() + kRunTime;
          while (Clock::now() < end) {
            Clock::time_point sent = Clock::now();
            ProtocolReply reply = c->protocol->Post("/player/sync", c->body);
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
    requests = static_cast<int64_t>(latencies.size());
    state.counters["requests/s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["reconnects"] = static_cast<double>(reconnects);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_PlayerSyncKeptAlive)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
