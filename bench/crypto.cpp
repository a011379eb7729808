/*
 * Times the platform's hashes, keyed hash, DES-CBC and Base64 over a text whose length is the
 * benchmark's argument. Each benchmark builds its text first and opens the allocation scope after
 * it, so the input's own allocation falls outside the scope. Throughput is set once the loop has
 * ended, as iterations times input size.
 */
#include "platform/net/Crypto.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"

// Save files are hashed and encrypted whole on the main thread, and every request body is
// signed, so these run at sizes from a small request to a large save.
namespace {

std::string Text(benchmark::State& state) {
  return std::string(static_cast<std::size_t>(state.range(0)), 'a');
}

void BM_Md5(benchmark::State& state) {
  const std::string text = Text(state);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Crypto::Md5(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5)->Arg(64)->Arg(4 << 10)->Arg(1 << 20);

void BM_Sha256Hex(benchmark::State& state) {
  const std::string text = Text(state);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Crypto::Sha256Hex(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256Hex)->Arg(64)->Arg(4 << 10)->Arg(1 << 20);

void BM_HmacMd5Hex(benchmark::State& state) {
  const std::string text = Text(state);
  bench_support::AllocationScope scope(state);
  // HMAC runs the hash twice, the outer pass on a short input of fixed length, so that fixed cost
  // weighs most at 64 bytes.
  for (auto _ : state) benchmark::DoNotOptimize(platform::Crypto::HmacMd5Hex("key", text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HmacMd5Hex)->Arg(64)->Arg(4 << 10);

void BM_DesCbcRoundTrip(benchmark::State& state) {
  const std::string text = Text(state);
  const platform::Bytes key(8, 0x13);
  const platform::Bytes iv(8, 0x37);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    auto cipher = platform::Crypto::DesCbcEncrypt(key, iv, platform::Crypto::View(text));
    benchmark::DoNotOptimize(platform::Crypto::DesCbcDecrypt(key, iv, *cipher));
  }
  // Counts the plaintext once though each iteration both encrypts and decrypts it, so the rate is
  // for the pair: 10 iterations at 4,096 bytes report 40,960 bytes.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DesCbcRoundTrip)->Arg(4 << 10)->Arg(1 << 20);

void BM_Base64RoundTrip(benchmark::State& state) {
  const std::string text = Text(state);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    const std::string encoded = platform::Crypto::Base64Encode(platform::Crypto::View(text));
    // Decoding reads the encoded text, about a third longer than the input whose size is reported.
    benchmark::DoNotOptimize(platform::Crypto::Base64Decode(encoded));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64RoundTrip)->Arg(4 << 10)->Arg(1 << 20);

}  // namespace
