#pragma once
// The real play scene for a benchmark: a new game in a throwaway data folder, requests sent
// nowhere (the game is measured, not the network), stepped on a manual clock at 60 frames a
// second.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Engine;
}
namespace testing_support {
class ManualClock;
}

namespace bench_support {

// The process's side: a fresh data folder (removed again at the end), quiet logs, the silent
// transport and the game's scenes registered.
class BenchGame {
 public:
  explicit BenchGame(const std::string& folder);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// An engine that has loaded the play scene, stepping at most maxFrames until the game says it
// has loaded; shut down when it goes.
class LoadedPlayScene {
 public:
  explicit LoadedPlayScene(int maxFrames = 20);
  ~LoadedPlayScene();
  LoadedPlayScene(const LoadedPlayScene&) = delete;
  LoadedPlayScene& operator=(const LoadedPlayScene&) = delete;

  bool loaded() const;
  int framesToLoad() const { return framesToLoad_; }
  void Step();

 private:
  testing_support::ManualClock* clock_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
  int framesToLoad_ = 0;
};

// A new game's intro covers the battlefield and holds the battle: ended at once, with the name
// panel its end opens closed as a player would (the frames that takes stepped on `scene`), the
// tutorials completed and the screen blocks of the unanswered requests let go.
void SkipGameIntro(LoadedPlayScene& scene);
// In the loaded play scene: every hero hired at `level` and attacking (their projectiles
// shown when `projectiles`), the hero tab open. False when the scene has no heroes.
bool HireEveryHero(int level, bool projectiles);
// The heroes standing on the battlefield.
int ShownHeroes();

}  // namespace bench_support
