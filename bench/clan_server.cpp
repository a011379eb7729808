// Twenty clans posting at once: twenty leaders, each in a clan of its own and on a kept-alive
// connection of its own thread, post chat lines to the local server on a SQLite file for the
// run time. Every post is one transaction over the clan tables and answers with the board.
// Reports posts per second and the median and 99th-percentile latency.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "localserver/core/GameServer.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunTime = std::chrono::seconds(3);
constexpr int kClans = 20;

// One leader's state. During a run only that leader's own thread writes here, so latencies and
// failures need no lock; the main thread reads them after joining the threads.
struct Poster {
  std::unique_ptr<ProtocolTestClient> protocol;
  std::string playerId;
  std::vector<double> latenciesMs;
  int64_t failures = 0;
};

// Takes the values by copy because nth_element reorders them. Only the element at the wanted rank
// is put in place, with no full sort: 200 values at 0.99 give index 198. The min keeps a fraction
// of 1.0 on the last element, and an empty list gives 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

platform::Json Body(const Poster& p) {
  return {{"ad_id", p.protocol->adId}, {"player_id", p.playerId}};
}

void BM_TwentyClansPosting(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  std::random_device random;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyrend-bench-clans-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  // Free clans, so every leader can found one.
  std::ofstream(folder / "ServerVarsInfo.csv") << "ServerVarsKey,Google,Amazon\ncreateClanCost,0,0\n";
  ServerOptions options;
  // Port 0 lets the system pick a free port, so the clients must ask server.Port() after Start has
  // succeeded.
  options.port = 0;
  options.dbPath = (folder / "players.db").string();
  options.documentsDir = folder.string();
  {
    // The inner block destroys the clients and then the server before the folder holding the
    // database is removed.
    GameServer server(options);
    if (!server.Start()) {
      state.SkipWithError("server did not start");
      return;
    }
    std::vector<std::unique_ptr<Poster>> posters;
    for (int i = 0; i < kClans; ++i) {
      auto p = std::make_unique<Poster>();
      p->protocol = std::make_unique<ProtocolTestClient>("127.0.0.1", server.Port());
      p->protocol->Raw().set_keep_alive(true);
      p->protocol->Raw().set_tcp_nodelay(true);
      p->protocol->adId = "benchclan" + std::to_string(i);
      ProtocolReply registered =
          p->protocol->Post("/player/register", {{"ad_id", p->protocol->adId}});
      p->protocol->token = registered.body.value("auth_token", "");
      p->playerId = registered.body.value("player_id", "");
      platform::Json create = Body(*p);
      create["name"] = "BenchClan" + std::to_string(i);
      create["description"] = "";
      if (p->protocol->Post("/clan/create", create).status != 200) {
        state.SkipWithError("a clan could not be founded");
        return;
      }
      posters.push_back(std::move(p));
    }
    double seconds = 0;
    int64_t posts = 0;
    for (auto _ : state) {
      // One start for all threads, so they stop against the same deadline however late each was
      // created.
      const auto start = Clock::now();
      std::vector<std::thread> threads;
      for (auto& poster : posters) {
        Poster* p = poster.get();
        threads.emplace_back([p, start] {
          // The deadline is tested only between posts, so a request begun just before it still
          // finishes and counts.
          for (int64_t n = 0; Clock::now() - start < kRunTime; ++n) {
            platform::Json body = Body(*p);
            body["message"] = "line " + std::to_string(n);
            const auto sent = Clock::now();
            const ProtocolReply reply = p->protocol->Post("/clan/forum/post_message", body);
            // A failed post still adds its latency, so the post count and the percentiles include
            // failures.
            p->latenciesMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            if (reply.status != 200) ++p->failures;
          }
        });
      }
      for (std::thread& t : threads) t.join();
      // Taken after the joins, so the rate includes the time of the last requests: 6,000 posts
      // over 3.2 s is 1,875 a second, not 2,000.
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::vector<double> all;
    int64_t failures = 0;
    for (const auto& p : posters) {
      all.insert(all.end(), p->latenciesMs.begin(), p->latenciesMs.end());
      failures += p->failures;
    }
    posts = static_cast<int64_t>(all.size());
    state.counters["posts/s"] = seconds > 0 ? static_cast<double>(posts) / seconds : 0;
    state.counters["p50_ms"] = Percentile(all, 0.5);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["failed"] = static_cast<double>(failures);
  }
  std::filesystem::remove_all(folder);
}
// One iteration already lasts the whole run time, so the count is fixed at one. Real time is used
// because the main thread mostly waits in join, and its own CPU time would say little.
BENCHMARK(BM_TwentyClansPosting)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
