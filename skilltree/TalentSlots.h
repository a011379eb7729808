#pragma once
// Where each talent sits in a list, by its key. The game's keys are small numbers, so they are
// found by one read of a table; any other key (a number a document or a save named) goes to a map.
#include <map>
#include <vector>

#include "battle/swordmaster/SwordMasterIds.h"

class TalentSlots {
 public:
  void Clear() {
    near_.clear();
    far_.clear();
  }
  // Keeps the first slot given for a key; false when the key had one.
  bool Add(TalentID id, int slot) {
    const int key = static_cast<int>(id);
    if (IsNear(key)) {
      if (near_.empty()) near_.assign(kNearKeys, -1);
      int& kept = near_[static_cast<size_t>(key + kNearOffset)];
      if (kept >= 0) return false;
      kept = slot;
      return true;
    }
    return far_.emplace(key, slot).second;
  }
  // The slot, or -1 when the key has none.
  int Find(TalentID id) const {
    const int key = static_cast<int>(id);
    if (IsNear(key)) return near_.empty() ? -1 : near_[static_cast<size_t>(key + kNearOffset)];
    auto it = far_.find(key);
    return it == far_.end() ? -1 : it->second;
  }

 private:
  static constexpr int kNearKeys = 512;
  static constexpr int kNearOffset = 256;
  static bool IsNear(int key) { return key >= -kNearOffset && key < kNearKeys - kNearOffset; }

  std::vector<int> near_;  // by key + kNearOffset
  std::map<int, int> far_;
};
