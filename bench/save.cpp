// Saving and loading a global save of about 1 MB of JSON, against the raw cost of the same
// bytes: JSON serialisation (or parsing) plus DES plus SHA-256. A save's wall time also holds
// the flush of its atomic write, measured on its own by BM_RawAtomicWrite.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/support/AllocCounter.h"
#include "data/CryptoController.h"
#include "data/SaveModel.h"
#include "data/TypedSaveFile.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Crypto.h"

namespace {

// About 1 MB of typical save content: many small records of numbers and texts.
struct BenchPlayer : ISavableGlobal {
  static inline BenchPlayer* current = nullptr;
  static BenchPlayer* instance() { return current; }
  platform::Json state = platform::Json::object();

  static platform::Json MakeState() {
    platform::Json heroes = platform::Json::array();
    for (int i = 0; i < 14000; ++i) {
      heroes.push_back({{"id", "hero_" + std::to_string(i)},
                        {"level", i * 7},
                        {"damage", "1.2345678901234e" + std::to_string(i % 300)},
                        {"unlocked", i % 3 == 0}});
    }
    return {{"heroes", std::move(heroes)}};
  }
  void SaveToSaveDict(SaveDict<ISavableGlobal>& d) override { d.Set("state", state); }
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& d) override {
    state = d.GetValueOrEmpty<platform::Json>("state");
  }
};

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BenchPlayer);

class Fixture {
 public:
  Fixture() {
    char pattern[] = "/tmp/skyrend-bench-save-XXXXXX";
    root_ = mkdtemp(pattern);
    platform::FileSystem::SetDataRoot(root_);
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    BenchPlayer::current = &player;
    record.Load();
    player.state = BenchPlayer::MakeState();
  }
  ~Fixture() {
    BenchPlayer::current = nullptr;
    std::filesystem::remove_all(root_);
  }
  BenchPlayer player;
  TypedSaveFile<ISavableGlobal> record;
  SaveModel writer;

 private:
  std::filesystem::path root_;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_SaveGlobal(benchmark::State& state) {
  Fixture& f = Shared();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    f.record.Save();
    f.writer.WriteSaveFile(f.record, "ISavableGlobal.adat");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.record.saveString.size()));
}
BENCHMARK(BM_SaveGlobal)->Unit(benchmark::kMillisecond);

void BM_LoadGlobal(benchmark::State& state) {
  Fixture& f = Shared();
  f.record.Save();
  f.writer.WriteSaveFile(f.record, "ISavableGlobal.adat");
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    TypedSaveFile<ISavableGlobal> read;
    if (!SaveModel::ReadSaveFile("ISavableGlobal.adat", read)) state.SkipWithError("read failed");
    read.Load();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.record.saveString.size()));
}
BENCHMARK(BM_LoadGlobal)->Unit(benchmark::kMillisecond);

// The floor: serialise the same state, encrypt it and hash it, with no participants or files.
void BM_RawJsonDesSha256(benchmark::State& state) {
  Fixture& f = Shared();
  platform::Json outer = {{"BenchPlayer", {{"state", f.player.state}}}};
  const platform::Bytes key = CryptoController::instance().bytes1();
  const platform::Bytes iv(8, 7);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = outer.dump();
    auto hash = platform::Crypto::Sha256(text);
    auto cipher = platform::Crypto::DesCbcEncrypt(key, iv, platform::Crypto::View(text));
    benchmark::DoNotOptimize(hash);
    benchmark::DoNotOptimize(cipher);
    bytes = text.size();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RawJsonDesSha256)->Unit(benchmark::kMillisecond);

// What the disk adds to a save and the floor leaves out: the atomic, flushed write of a file of
// the same size.
void BM_RawAtomicWrite(benchmark::State& state) {
  Fixture& f = Shared();
  f.record.Save();
  const platform::Bytes file = f.record.EncodeFile();
  for (auto _ : state) {
    if (!platform::FileSystem::WriteAllBytes("raw.adat", file)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_RawAtomicWrite)->Unit(benchmark::kMillisecond);

// The floor of a load: decrypt the same state, hash it and parse it once.
void BM_RawDesSha256Parse(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string text = platform::Json{{"BenchPlayer", {{"state", f.player.state}}}}.dump();
  const platform::Bytes key = CryptoController::instance().bytes1();
  const platform::Bytes iv(8, 7);
  const platform::Bytes cipher =
      *platform::Crypto::DesCbcEncrypt(key, iv, platform::Crypto::View(text));
  for (auto _ : state) {
    auto plain = platform::Crypto::DesCbcDecrypt(key, iv, cipher);
    auto hash = platform::Crypto::Sha256(*plain);
    auto parsed = platform::Json::parse(plain->begin(), plain->end());
    benchmark::DoNotOptimize(hash);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RawDesSha256Parse)->Unit(benchmark::kMillisecond);

}  // namespace
