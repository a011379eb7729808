#pragma once
// Items whose timers a pool counts down for them while they rest out of the update pass. Each
// item keeps its place in the list (the member `kSlot`, -1 while not listed), so one leaves by a
// swap with the last.
#include <cstddef>
#include <vector>

template <typename T, int T::*kSlot>
class CountdownList {
 public:
  struct Entry {
    T* item;
    float timer;
  };

  // False when the item is null or listed already.
  bool Add(T* item, float timer) {
    if (item == nullptr || item->*kSlot >= 0) return false;
    item->*kSlot = static_cast<int>(entries_.size());
    entries_.push_back({item, timer});
    return true;
  }
  // Takes a listed item out and gives its timer as counted so far.
  float Remove(T* item) {
    const auto slot = static_cast<size_t>(item->*kSlot);
    const float timer = entries_[slot].timer;
    item->*kSlot = -1;
    if (slot + 1 != entries_.size()) {
      entries_[slot] = entries_.back();
      entries_[slot].item->*kSlot = static_cast<int>(slot);
    }
    entries_.pop_back();
    return timer;
  }
  Entry& operator[](size_t i) { return entries_[i]; }
  const Entry& back() const { return entries_.back(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};
