#pragma once
// Hands service callbacks to the main thread, optionally after a delay. Post is thread-safe
// (stand-ins for services whose callbacks arrive on foreign threads post here); Update runs on
// the main thread once a frame, advancing the queue's own clock by the unscaled frame time.
// Work that becomes due runs in order of due time, then of posting.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class ServiceQueue {
 public:
  void Post(std::function<void()> work, double delaySeconds = 0.0);
  // Runs everything due by now + deltaSeconds; work posted meanwhile waits for the next call.
  // Returns how many ran.
  int Update(double deltaSeconds);
  std::size_t PendingCount() const;
  double now() const;
  void Clear();

 private:
  struct Item {
    double due;
    std::uint64_t order;
    std::function<void()> work;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
  double now_ = 0.0;
  std::uint64_t nextOrder_ = 0;
};

// Posts work that belongs to an object: it is dropped when the object's token has expired by
// the time it runs (a service replaced while its answer waited).
inline void PostWhileAlive(ServiceQueue& queue, const std::shared_ptr<char>& alive,
                           std::function<void()> work) {
  queue.Post([token = std::weak_ptr<char>(alive), work = std::move(work)] {
    if (!token.expired()) work();
  });
}

}  // namespace platform
