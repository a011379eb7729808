#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/FileSystem.h"
#include "server/ServerRequest.h"
#include "server/ServerTransport.h"
#include "startup/GameController.h"
#include "startup/StartupScenes.h"
#include "testing/ManualClock.h"

namespace {

// Requests go nowhere: the load itself is measured, not the network.
class SilentTransport : public ServerTransport {
 public:
  void Send(ServerHttpRequest, ServerHttpCompletion) override {}
  void SetDefaultTimeout(double) override {}
  double DefaultTimeout() const override { return 30; }
};

// From the play scene's build to the end of its load chain (a new game, no delay-loaded
// objects), including the scene switch and the save written when the engine quits.
void BM_PlaySceneLoad(benchmark::State& state) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "skyrend_bench_load";
  std::filesystem::remove_all(root);
  platform::FileSystem::SetDataRoot(root);
  platform::Log::SetMinimumLevel(platform::LogLevel::Error);
  ServerRequest::SetTransport(std::make_shared<SilentTransport>());
  RegisterStartupScenes();
  for (auto _ : state) {
    auto clockOwner = std::make_unique<testing_support::ManualClock>();
    testing_support::ManualClock* clock = clockOwner.get();
    platform::Engine engine(std::move(clockOwner));
    platform::SceneManager::LoadScene("PlayScene");
    int frames = 0;
    while (!GameController::isGameLoaded() && frames < 10) {
      clock->Advance(1.0 / 60);
      engine.Step();
      ++frames;
    }
    state.counters["frames"] = frames;
    engine.Shutdown();
    std::filesystem::remove_all(root);
  }
  ServerRequest::SetTransport(nullptr);
}
BENCHMARK(BM_PlaySceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
