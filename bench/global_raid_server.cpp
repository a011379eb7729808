// Fifty players on the global raid at once: fifty players, each on a kept-alive connection of its
// own thread, attack the shared boss together on the local server (SQLite file, built-in
// documents), then keep asking for its state for the run time. Every attack is one transaction
// on the boss; the sum of the damage taken must be exactly what the boss lost. Reports the
// attacks' median and 99th-percentile latency and the state reads per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "localserver/core/GameServer.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/core/Log.h"
#include "platform/io/BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunTime = std::chrono::seconds(3);
constexpr int kPlayers = 50;

// While the threads run, each record belongs to one thread, so its fields need no lock; the main
// thread reads them after the join. Reads and failures add up, while attackMs and damage are
// overwritten.
struct Player {
  std::unique_ptr<ProtocolTestClient> protocol;
  std::string playerId;
  double attackMs = 0;
  double damage = 0;
  int64_t reads = 0, failures = 0;
};

// Takes a copy because nth_element reorders it. With 50 values, 0.5 picks index 25 and 0.99 picks
// index 49 (49.5 cut down), the slowest one; the min keeps a fraction of 1 from reaching past the
// end.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

platform::Json Body(const Player& p) {
  return {{"ad_id", p.protocol->adId}, {"player_id", p.playerId}};
}

void BM_FiftyPlayersOnTheGlobalRaid(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  std::random_device random;
  // The random suffix gives each run a folder, and so a database, of its own.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyrend-bench-global-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ServerOptions options;
  options.port = 0;
  options.dbPath = (folder / "players.db").string();
  options.documentsDir = platform::BuildPaths::SourceDir() + "/resources/Documents";
  {
    // Scoped to this block so that the server is destroyed before its database folder is removed
    // below.
    GameServer server(options);
    if (!server.Start()) {
      state.SkipWithError("server did not start");
      return;
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Dated a minute back, so the event is already under way when the first attack arrives.
    HolidayServer::StartEventNow(server.Players(), "GlobalRaid", now - 60);
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < kPlayers; ++i) {
      auto p = std::make_unique<Player>();
      p->protocol = std::make_unique<ProtocolTestClient>("127.0.0.1", server.Port());
      p->protocol->Raw().set_keep_alive(true);
      // Without this, small requests could be held back to be merged, and the wait would count as
      // server latency.
      p->protocol->Raw().set_tcp_nodelay(true);
      p->protocol->adId = "benchglobal" + std::to_string(i);
      ProtocolReply registered = p->protocol->Post("/player/register", {{"ad_id", p->protocol->adId}});
      // Registration must come before the run, since the later requests use the token and player
      // id from its reply.
      p->protocol->token = registered.body.value("auth_token", "");
      p->playerId = registered.body.value("player_id", "");
      players.push_back(std::move(p));
    }
    double seconds = 0;
    for (auto _ : state) {
      // Taken once before any thread starts and copied into each, so all players share one
      // deadline; a thread that starts late simply gets fewer reads.
      const auto start = Clock::now();
      std::vector<std::thread> threads;
      for (auto& player : players) {
        Player* p = player.get();
        threads.emplace_back([p, start] {
          platform::Json attack = Body(*p);
          attack["damage"] = 1e6;
          attack["taps"] = 300;
          attack["attacks_reset_time"] = "";
          // Started after the body is built, so the latency covers the request alone.
          const auto sent = Clock::now();
          const ProtocolReply hit = p->protocol->Post("/global_raid/attack", attack);
          p->attackMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
          if (hit.status != 200) ++p->failures;
          // The sum uses the damage the server reports, not the 1e6 sent; a reply without the
          // field counts as 0.
          p->damage = hit.body.value("player_damage", 0.0);
          // The deadline is checked between requests only, so the last one may end after the 3
          // seconds. That is why the read rate divides by the measured time and not by kRunTime.
          while (Clock::now() - start < kRunTime) {
            if (p->protocol->Post("/global_raid/", Body(*p)).status == 200) {
              ++p->reads;
            } else {
              ++p->failures;
            }
          }
        });
      }
      for (std::thread& t : threads) t.join();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::vector<double> attacks;
    double damage = 0;
    int64_t reads = 0, failures = 0;
    for (const auto& p : players) {
      attacks.push_back(p->attackMs);
      damage += p->damage;
      reads += p->reads;
      failures += p->failures;
    }
    // Asked after every thread has joined, so none of these players' attacks is still in flight
    // when the boss's loss is read.
    const ProtocolReply end = players.front()->protocol->Post("/global_raid/", Body(*players.front()));
    const double lost = end.body.value("total_hp", 0.0) - end.body.value("current_hp", 0.0);
    state.counters["attack_p50_ms"] = Percentile(attacks, 0.5);
    state.counters["attack_p99_ms"] = Percentile(attacks, 0.99);
    state.counters["reads/s"] = seconds > 0 ? static_cast<double>(reads) / seconds : 0;
    state.counters["failed"] = static_cast<double>(failures);
    // Exact comparison of doubles works for whole numbers of this size: fifty hits of 1e6 add up
    // to 5e7 without rounding.
    state.counters["sum_exact"] = lost == damage ? 1 : 0;
  }
  std::filesystem::remove_all(folder);
}
// One iteration is required: a second would overwrite each player's damage while the boss's loss
// kept growing, and the sums would no longer match. Real time is used because the main thread
// mostly waits in join.
BENCHMARK(BM_FiftyPlayersOnTheGlobalRaid)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
