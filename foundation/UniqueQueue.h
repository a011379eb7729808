#pragma once
// A first-in-first-out queue that ignores an element already queued, so enqueueing is
// idempotent in constant time. The queue is a ring and membership an open-addressing table,
// both grown by doubling and never shrunk: once a pool has reached its size, moving objects
// between its queues allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

template <typename T, typename Hash = std::hash<T>>
class UniqueQueue {
 public:
  explicit UniqueQueue(std::size_t capacity = 0) {
    if (capacity > 0) {
      ring_.resize(capacity);
      Rehash(TableSizeFor(capacity));
    }
  }

  void Enqueue(const T& item) {
    if (Contains(item)) return;
    if (count_ == ring_.size()) GrowRing();
    ring_[Slot(count_)] = item;
    ++count_;
    Insert(item);
  }

  // The queue must not be empty.
  T Dequeue() {
    T head = ring_[head_];
    ring_[head_] = T();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    Erase(head);
    return head;
  }

  const T& Peek() const { return ring_[head_]; }
  bool Contains(const T& item) const { return Find(item) != kNone; }
  std::size_t Count() const { return count_; }
  bool empty() const { return count_ == 0; }
  void Clear() {
    for (std::size_t i = 0; i < count_; ++i) ring_[Slot(i)] = T();
    head_ = count_ = 0;
    std::fill(states_.begin(), states_.end(), kEmpty);
    for (T& slot : slots_) slot = T();
    used_ = 0;
  }

  // Front to back.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator(const UniqueQueue* queue, std::size_t index) : queue_(queue), index_(index) {}
    const T& operator*() const { return queue_->ring_[queue_->Slot(index_)]; }
    const T* operator->() const { return &**this; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }
    bool operator!=(const const_iterator& o) const { return index_ != o.index_; }

   private:
    const UniqueQueue* queue_;
    std::size_t index_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, count_); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::uint8_t kEmpty = 0, kFull = 1, kErased = 2;

  std::size_t Slot(std::size_t index) const { return (head_ + index) % ring_.size(); }

  void GrowRing() {
    std::vector<T> grown(ring_.empty() ? 8 : ring_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = ring_[Slot(i)];
    ring_.swap(grown);
    head_ = 0;
  }

  // A power of two at least twice the elements, so probes stay short.
  static std::size_t TableSizeFor(std::size_t elements) {
    std::size_t size = 16;
    while (size < elements * 2 + 2) size *= 2;
    return size;
  }

  std::size_t Find(const T& item) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash()(item) & mask, probes = 0; probes < slots_.size();
         i = (i + 1) & mask, ++probes) {
      if (states_[i] == kEmpty) return kNone;
      if (states_[i] == kFull && slots_[i] == item) return i;
    }
    return kNone;
  }

  void Insert(const T& item) {
    // Full and erased slots together stay under half the table.
    if ((used_ + 1) * 2 > slots_.size()) Rehash(TableSizeFor(count_));
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash()(item) & mask;
    while (states_[i] == kFull) i = (i + 1) & mask;
    if (states_[i] == kEmpty) ++used_;
    states_[i] = kFull;
    slots_[i] = item;
  }

  void Erase(const T& item) {
    const std::size_t i = Find(item);
    if (i == kNone) return;
    states_[i] = kErased;
    slots_[i] = T();
  }

  // Keeps the table's size when it is only cluttered with erased slots.
  void Rehash(std::size_t size) {
    if (size < slots_.size()) size = slots_.size();
    std::vector<T> oldSlots;
    std::vector<std::uint8_t> oldStates;
    oldSlots.swap(slots_);
    oldStates.swap(states_);
    if (size == oldSlots.size()) {
      // Reuse the storage: move the live entries out of the way first.
      slots_.swap(oldSlots);
      states_.swap(oldStates);
      scratch_.clear();
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (states_[i] == kFull) scratch_.push_back(slots_[i]);
        states_[i] = kEmpty;
        slots_[i] = T();
      }
      used_ = 0;
      const std::size_t mask = slots_.size() - 1;
      for (const T& item : scratch_) {
        std::size_t i = Hash()(item) & mask;
        while (states_[i] != kEmpty) i = (i + 1) & mask;
        states_[i] = kFull;
        slots_[i] = item;
        ++used_;
      }
      return;
    }
    slots_.assign(size, T());
    states_.assign(size, kEmpty);
    used_ = 0;
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < oldSlots.size(); ++i) {
      if (oldStates[i] != kFull) continue;
      std::size_t j = Hash()(oldSlots[i]) & mask;
      while (states_[j] != kEmpty) j = (j + 1) & mask;
      states_[j] = kFull;
      slots_[j] = oldSlots[i];
      ++used_;
    }
  }

  std::vector<T> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::vector<T> slots_;
  std::vector<std::uint8_t> states_;
  std::size_t used_ = 0;
  std::vector<T> scratch_;
};
