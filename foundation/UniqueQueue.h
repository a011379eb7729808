#pragma once
// A first-in-first-out queue that ignores an element already queued, so enqueueing is
// idempotent in constant time.
#include <cstddef>
#include <deque>
#include <unordered_set>

template <typename T, typename Hash = std::hash<T>>
class UniqueQueue {
 public:
  explicit UniqueQueue(std::size_t capacity = 0) { hashSet.reserve(capacity); }

  void Enqueue(const T& item) {
    if (!hashSet.insert(item).second) return;
    queue_.push_back(item);
  }

  // The queue must not be empty.
  T Dequeue() {
    T head = queue_.front();
    queue_.pop_front();
    hashSet.erase(head);
    return head;
  }

  const T& Peek() const { return queue_.front(); }
  bool Contains(const T& item) const { return hashSet.count(item) > 0; }
  std::size_t Count() const { return queue_.size(); }
  bool empty() const { return queue_.empty(); }
  void Clear() {
    queue_.clear();
    hashSet.clear();
  }
  auto begin() const { return queue_.begin(); }
  auto end() const { return queue_.end(); }

  std::unordered_set<T, Hash> hashSet;

 private:
  std::deque<T> queue_;
};
