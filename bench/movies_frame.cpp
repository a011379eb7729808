// One frame of the sword master's movie with the three parts he wears placed on it, and ten effect
// movies, each stepping its own looped clip on the frame-sheet player: the engine's update (the
// sprites' clip steps, the parts following his frame) and the drawing into the null renderer.
// Reports ns and allocations per frame once warmed up.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "data/ResourceAssetCache.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/gfx/Sprite.h"
#include "presentation/LWFPartObject.h"
#include "presentation/LWFSprite.h"
#include "testing/ManualClock.h"

namespace {

// Creates a movie object at the given x and starts one clip looping on it. The object stays
// inactive until the component has its asset paths and start flag, so activation meets a fully
// configured sprite. The caller checks isLoaded on the returned pointer.
LWFSprite* AddMovie(const std::string& movie, float x, const char* clip) {
  platform::GameObject* go = platform::GameObject::Create(movie);
  go->transform()->SetPosition({x, -2, 0});
  go->SetActive(false);
  auto* sprite = go->AddComponent<LWFSprite>();
  const std::string folder = "Assets/Resources/Movies/" + movie + "/";
  sprite->animationBytesAsset = LWFAsset(folder + "Movie.txt");
  sprite->animationFlagsAsset = LWFAsset(folder + "AnimationFlags.txt");
  // No clip starts by itself, so the one passed to PlayAnimation below is the one measured.
  sprite->playOnStart = false;
  go->SetActive(true);
  sprite->PlayAnimation(clip, LWFAnimationClipType::Loop);
  return sprite;
}

void BM_MoviesFrame(benchmark::State& state) {
  auto clock = std::make_unique<testing_support::ManualClock>();
  // The raw pointer is taken before the move because the engine then owns the clock; the frame
  // step still needs it to advance time.
  testing_support::ManualClock* time = clock.get();
  platform::Engine engine(std::move(clock));
  platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
  platform::SceneManager::Register("MoviesBench", [](platform::Scene&) {
    auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 4.8f;
  });
  platform::SceneManager::LoadScene("MoviesBench");
  // One step runs between the load request and the first AddMovie call, giving the scene switch
  // its frame before objects are created.
  engine.Step();
  // Counts movies whose isLoaded is true: one sword master plus ten effects must give 11. The
  // three worn parts are not counted.
  int loaded = 0;
  LWFSprite* swordMaster = AddMovie("SwordMasterMovie", -2.4f, "Attack01");
  loaded += swordMaster->isLoaded();
  for (const char* part : {"Weapon", "Hat", "Suit"}) {
    platform::GameObject* go = platform::GameObject::Create(part, swordMaster->gameObject());
    // As in AddMovie, the part is wired while inactive: its picture, the movie it follows and the
    // flags path are in place before it is switched on.
    go->SetActive(false);
    auto* picture = go->AddComponent<platform::Sprite>();
    picture->SetSprite(platform::SpriteCollection::Get("SwordMasterParts"),
                       std::string(part) + "Default");
    auto* follow = go->AddComponent<LWFPartObject>();
    follow->movie = swordMaster;
    follow->partFlagsPath = "Movies/SwordMasterMovie/PartFlags";
    follow->part = part;
    follow->sprite = picture;
    go->SetActive(true);
  }
  constexpr std::array<const char*, 10> kClips = {
      "Crit01",     "Crit02",      "Explosion1",
      "Explosion2", "FireOrb",     "WaterOrb",
      "IfritIdle",  "PowerUpIdle", "HeavenlyStrikeAttack1",
      "DoomStart"};
  for (size_t i = 0; i < kClips.size(); ++i) {
    loaded +=
        AddMovie("SwordMasterFxFront", -2.0f + 0.4f * static_cast<float>(i), kClips[i])->isLoaded();
  }
  // Stops before timing, since movies without data would give a figure for a nearly empty frame.
  if (loaded != 11) {
    state.SkipWithError("the movies did not load: build the art and run from the build");
    return;
  }
  platform::NullRenderer renderer(540, 960);
  auto frame = [&] {
    // Time moves before the step so that the update sees a full 1/60 s, however long the frame
    // really takes to compute.
    time->Advance(1.0 / 60.0);
    engine.Step();
    platform::SceneRenderer::Render(renderer);
  };
  // 240 frames at 1/60 s are four simulated seconds.
  for (int i = 0; i < 240; ++i) frame();  // every loop has come round
  {
    // Opened after the warm-up so that first-time allocations stay out of the per-frame count.
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      frame();
      benchmark::ClobberMemory();
    }
  }
  state.counters["quads"] = static_cast<double>(renderer.Commands().size());
}
BENCHMARK(BM_MoviesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
