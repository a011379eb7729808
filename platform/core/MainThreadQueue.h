#pragma once
// Hands work from any thread to the main thread: Post is thread-safe, Drain runs on the main
// thread once per frame (work posted while draining runs on the next drain).
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted so far; returns how many ran.
  int Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace platform
