/*
 * Post stamps work with a due time and a running number; Update moves due items out under the
 * lock, then runs them without it.
 */
#include "platform/services/ServiceQueue.h"

#include <algorithm>

namespace platform {

void ServiceQueue::Post(std::function<void()> work, double delaySeconds) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  // A negative delay counts as zero. With the clock at 5.0, a delay of 2.0 is due at 7.0.
  items_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(work)});
}

int ServiceQueue::Update(double deltaSeconds) {
  std::vector<Item> due;
  {
    std::lock_guard lock(mutex_);
    now_ += std::max(0.0, deltaSeconds);
    // Waiting items go to the front, so the due ones form one tail to move out and erase.
    const auto split = std::stable_partition(items_.begin(), items_.end(),
                                             [this](const Item& i) { return i.due > now_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(items_.end()));
    items_.erase(split, items_.end());
  }
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Running unlocked lets work call Post without deadlocking.
  for (Item& item : due) item.work();
  return static_cast<int>(due.size());
}

std::size_t ServiceQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

double ServiceQueue::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ServiceQueue::Clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
}

}  // namespace platform
