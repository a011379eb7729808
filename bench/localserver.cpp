// Requests per second of the local server's player sync over loopback: one keep-alive client,
// the full protocol check, token lookup and SQLite write per request.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "localserver/GameServer.h"
#include "localserver/ProtocolTestClient.h"
#include "platform/core/Log.h"

namespace {

void BM_PlayerSync(benchmark::State& state) {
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
    ProtocolTestClient client("127.0.0.1", server.Port());
    ProtocolReply registered = client.Post("/player/register", {{"ad_id", client.adId}});
    client.token = registered.body.value("auth_token", "");
    platform::Json body = {{"ad_id", client.adId},
                           {"player_id", registered.body.value("player_id", "")}};
    for (auto _ : state) {
      ProtocolReply reply = client.Post("/player/sync", body);
      if (reply.status != 200) state.SkipWithError("sync refused");
      benchmark::DoNotOptimize(reply.body);
    }
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_PlayerSync)->Iterations(2000)->UseRealTime();
