#include "skilltree/TalentSlots.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

// The slots answer as a walk of the keys in the order given, first entry of a key winning:
// game keys, the edges of the table, and numbers far outside it on both sides.
TEST(TalentSlotsTest, FindsWhatAWalkInOrderFinds) {
  const std::vector<int> keys = {1,   66,  -25, 0,      255,     256,     -256,   -257,
                                 511, 4096, 66, INT_MAX, INT_MIN, -25,     1,      100000};
  std::vector<std::pair<TalentID, int>> entries;
  TalentSlots slots;
  for (size_t i = 0; i < keys.size(); ++i) {
    const TalentID id = static_cast<TalentID>(keys[i]);
    bool seen = false;
    for (const auto& entry : entries) seen = seen || entry.first == id;
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(slots.Add(id, static_cast<int>(i)), !seen);
    entries.emplace_back(id, static_cast<int>(i));
  }
  std::vector<int> asked = keys;
  for (int other : {2, -1, 257, -258, INT_MAX - 1, INT_MIN + 1}) asked.push_back(other);
  for (int key : asked) {
    SCOPED_TRACE(key);
    const TalentID id = static_cast<TalentID>(key);
    int walked = -1;
    for (const auto& [entry, slot] : entries) {
      if (entry == id) {
        walked = slot;
        break;
      }
    }
    EXPECT_EQ(slots.Find(id), walked);
  }
  slots.Clear();
  for (int key : asked) EXPECT_EQ(slots.Find(static_cast<TalentID>(key)), -1);
  TalentSlots empty;
  EXPECT_EQ(empty.Find(TalentID::TapDmg), -1);
}

}  // namespace
