#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/support/AllocCounter.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/BuildPaths.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/EditPlayerPanelScript.h"
#include "profile/PlayerTitleModel.h"
#include "server/ImageDownloader.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTransport.h"
#include "testing/ManualClock.h"

// The profile's costs: reading the built-in avatar catalogue, the save maps of the avatars, the
// owned choices an edit panel's avatar row reads on every refresh, the avatar picker's grids
// rebuilt with every avatar owned, and decoding one downloaded background picture.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    avatars = platform::GameObject::Create("AvatarModel")->AddComponent<AvatarModel>();
    frames = platform::GameObject::Create("AvatarFrameModel")->AddComponent<AvatarFrameModel>();
    titles = platform::GameObject::Create("PlayerTitleModel")->AddComponent<PlayerTitleModel>();
    SaveDict<ISavableGlobal> newGame;
    avatars->LoadFromSaveDict(newGame);
    // Every avatar owned, half of them new: the largest save maps and choice list.
    int n = 0;
    for (AvatarID id : avatars->GetAllAvatarIDs()) {
      if (!avatars->IsUnlocked(id)) avatars->UnlockAvatar(id, ++n % 2 == 0);
    }
  }
  platform::Engine engine;
  AvatarModel* avatars = nullptr;
  AvatarFrameModel* frames = nullptr;
  PlayerTitleModel* titles = nullptr;
};

// The catalogue as the model reads it at start: the document's parse and the model's rows.
void BM_LoadAvatarInfo(benchmark::State& state) {
  Bench bench;
  const std::string text = InfoDocs::LoadPackagedText("AvatarInfo");
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      bench.avatars->ParseAvatarInfoDoc(InfoDocs::ParseInfoDoc("AvatarInfo", text));
      bench.avatars->InitModel();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  state.counters["avatars"] = static_cast<double>(bench.avatars->GetAllAvatarIDs().size());
}
BENCHMARK(BM_LoadAvatarInfo)->Unit(benchmark::kMicrosecond);

// One save and one load of the avatars' maps with every avatar owned.
void BM_AvatarSaveMapsRoundTrip(benchmark::State& state) {
  Bench bench;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    SaveDict<ISavableGlobal> saved;
    bench.avatars->SaveToSaveDict(saved);
    SaveDict<ISavableGlobal> read(saved.AsJson());
    bench.avatars->LoadFromSaveDict(read);
  }
}
BENCHMARK(BM_AvatarSaveMapsRoundTrip)->Unit(benchmark::kMicrosecond);

// What the avatar picker row reads each time it redraws: the owned avatars in document order.
void BM_AvatarPickerChoices(benchmark::State& state) {
  Bench bench;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EditPlayerPanelScript::Choices(EditPlayerPanelScript::Look::Avatar));
  }
  state.counters["choices"] = static_cast<double>(
      EditPlayerPanelScript::Choices(EditPlayerPanelScript::Look::Avatar).size());
}
BENCHMARK(BM_AvatarPickerChoices)->Unit(benchmark::kMicrosecond);

// Keeps the picker's one request (the achievement counts) unanswered.
class SilentTransport : public ServerTransport {
 public:
  void Send(ServerHttpRequest, ServerHttpCompletion) override {}
  void SetDefaultTimeout(double seconds) override { timeout_ = seconds; }
  double DefaultTimeout() const override { return timeout_; }

 private:
  double timeout_ = 30;
};

// The avatar picker's grids and preview as an edit panel builds them, with every avatar owned:
// one rebuild and the frame that clears the old icons.
void BM_AvatarPickerRebuild(benchmark::State& state) {
  Bench bench;
  ServerRequest::SetTransport(std::make_shared<SilentTransport>());
  ServerAPI::Init("bench-advertising-id", "bench-player-id", "bench-token");
  platform::GameObject* root = platform::GameObject::Create("EditPanel");
  AvatarSelectorScript* selector = AvatarSelectorScript::Build(root, {0, 0, 0}, root);
  selector->Init();
  bench.engine.Step();
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      selector->UpdateAvatarSelectPanel();
      selector->UpdateAvatarCollectionPreview(bench.avatars->currentAvatar());
      bench.engine.Step();
    }
  }
  state.counters["icons"] = static_cast<double>(selector->CollectionIcons().size());
  platform::GameObject::DestroyImmediate(root);
  ServerRequest::SetTransport(nullptr);
}
BENCHMARK(BM_AvatarPickerRebuild)->Unit(benchmark::kMicrosecond);

// A drawn background of the game stands in for a downloaded one: a wide PNG of the same kind.
std::string BackgroundPng() {
  std::ifstream in(
      std::filesystem::path(platform::BuildPaths::BinaryDir()) / "art" / "battleSky.png",
      std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_BackgroundPngDecode(benchmark::State& state) {
  const std::string png = BackgroundPng();
  if (png.empty()) {
    state.SkipWithError("the drawn art is missing: build the game first");
    return;
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) benchmark::DoNotOptimize(ImageDownloader::DecodeImage(png));
  }
  state.SetBytesProcessed(static_cast<int64_t>(png.size()) * state.iterations());
}
BENCHMARK(BM_BackgroundPngDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
