#pragma once
// The server's own draws: which artifact a discovery or an enchantment gives and which ones are
// offered for purchase. One engine for the whole server, behind a lock, so that with a seed
// (skyrend-server --seed N) every run of the same requests in the same order draws the same;
// without one the kernel's random source seeds it. Tokens, player ids and salts never come from
// here: they stay unpredictable whatever the seed.
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <utility>
#include <vector>

class ServerRandom {
 public:
  // Seeded from the kernel's random source.
  ServerRandom();
  explicit ServerRandom(std::optional<std::uint64_t> seed);
  ServerRandom(const ServerRandom&) = delete;
  ServerRandom& operator=(const ServerRandom&) = delete;

  // A whole number in [0, count), each as likely; 0 for a count of 0.
  std::size_t Below(std::size_t count);
  // Any 64-bit number, each as likely.
  std::uint64_t Word();

  // A number fixed for the server's life, from the seed (or the kernel without one), apart from
  // the draws: mixed into a draw that must not depend on the order requests come in.
  std::uint64_t Key() const { return key_; }

  // The items in an order drawn as one: no other draw comes between its steps.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[BelowLocked(i)]);
  }

 private:
  // The engine's output is fixed by the standard; the reduction to a range is ours, so a seed
  // draws the same with every standard library.
  std::size_t BelowLocked(std::size_t count);

  std::mutex mutex_;
  std::mt19937_64 engine_;
  std::uint64_t key_ = 0;
};
