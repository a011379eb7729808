#include "localserver/core/ServerRandom.h"

#include <limits>

namespace {

std::uint64_t KernelSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

ServerRandom::ServerRandom() : ServerRandom(std::nullopt) {}

ServerRandom::ServerRandom(std::optional<std::uint64_t> seed)
    : engine_(seed ? *seed : KernelSeed()),
      key_(seed ? std::mt19937_64(*seed ^ 0x6A09E667F3BCC909ull)() : KernelSeed()) {}

std::size_t ServerRandom::Below(std::size_t count) {
  std::lock_guard lock(mutex_);
  return BelowLocked(count);
}

std::uint64_t ServerRandom::Word() {
  std::lock_guard lock(mutex_);
  return engine_();
}

std::size_t ServerRandom::BelowLocked(std::size_t count) {
  if (count == 0) return 0;
  // Draws from the uneven top of the engine's range are drawn again, so that no value is likelier.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t n = count;
  const std::uint64_t limit = kMax - (kMax % n + 1) % n;  // the largest multiple of n, minus 1
  std::uint64_t x;
  do {
    x = engine_();
  } while (x > limit);
  return static_cast<std::size_t>(x % n);
}
