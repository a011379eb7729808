/*
 * Checks that comparers are shared instances, that enum hashes equal their numbers, and that keys
 * with equal hashes or equal names still stay apart. Each comparer is called directly first and
 * then used through its map alias, which goes through the call operators.
 */
#include "foundation/ZVComparers.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "foundation/EnumNames.h"

#define CMP_TAB_MEMBERS(X) X(Closed, -1) X(Heroes, 0) X(Shop, 1)
ZV_ENUM(CmpTab, CMP_TAB_MEMBERS)
ZV_ENUM_SEQUENTIAL(CmpRaidMode, Normal, Stockpile)
ZV_ENUM_SEQUENTIAL(CmpRaidState, Active, Inactive)

namespace {

class FakeObject : public platform::Object {};

TEST(ZVComparers, OneSharedComparerPerType) {
  EXPECT_EQ(&ZVComparers::Of<CmpTab>(), &ZVComparers::Of<CmpTab>());
  // The two comparers have unrelated types, so their addresses can only be compared as void
  // pointers.
  EXPECT_NE(static_cast<const void*>(&ZVComparers::Of<CmpTab>()),
            static_cast<const void*>(&ZVComparers::Of<CmpRaidMode>()));
  EXPECT_EQ(&ZVComparers::EnumComparer(), &ZVComparers::EnumComparer());
}

TEST(ZVComparers, EnumHashIsTheValue) {
  const auto& tabs = ZVComparers::Of<CmpTab>();
  EXPECT_EQ(tabs.GetHashCode(CmpTab::Closed), -1);
  EXPECT_EQ(tabs.GetHashCode(static_cast<CmpTab>(77)), 77);  // no member needed
  EXPECT_TRUE(tabs.Equals(static_cast<CmpTab>(77), static_cast<CmpTab>(77)));
  EXPECT_FALSE(tabs.Equals(CmpTab::Heroes, CmpTab::Shop));
  ZVComparers::EnumMap<CmpTab, int> map;
  map[CmpTab::Closed] = 1;
  // The map needs no enum name, so a value outside the member list works as a key beside -1.
  map[static_cast<CmpTab>(77)] = 2;
  EXPECT_EQ(map.at(CmpTab::Closed), 1);
  EXPECT_EQ(map.size(), 2u);
}

TEST(ZVComparers, RuntimeTypedEnums) {
  const auto& cmp = ZVComparers::EnumComparer();
  AnyEnum stockpile = AnyEnum::Of(CmpRaidMode::Stockpile);
  AnyEnum inactive = AnyEnum::Of(CmpRaidState::Inactive);
  // Both values have the number 1, so only the stored type tells them apart.
  EXPECT_FALSE(cmp.Equals(stockpile, inactive));
  EXPECT_EQ(cmp.GetHashCode(stockpile), 1);
  EXPECT_EQ(cmp.GetHashCode(inactive), 1);
  EXPECT_TRUE(cmp.Equals(stockpile, AnyEnum::Of(CmpRaidMode::Stockpile)));
  ZVComparers::AnyEnumMap<int> map;
  map[stockpile] = 1;
  map[inactive] = 2;
  // Equal hashes put both keys in one bucket; Equals keeps them as two entries.
  EXPECT_EQ(map.size(), 2u);
}

TEST(ZVComparers, SceneObjectsCompareByIdentity) {
  FakeObject a, b;
  // Equal names leave the instance id as the only thing that can separate the objects.
  a.SetName("same");
  b.SetName("same");
  const auto& cmp = ZVComparers::SceneObjectComparer();
  EXPECT_TRUE(cmp.Equals(&a, &a));
  EXPECT_FALSE(cmp.Equals(&a, &b));
  EXPECT_EQ(cmp.GetHashCode(&a), a.GetInstanceID());
  ZVComparers::SceneObjectMap<platform::Object, int> map;
  map[&a] = 1;
  map[&b] = 2;
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
