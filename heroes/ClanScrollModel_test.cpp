// Scroll levels, sets and their bonuses.
#include <cmath>

#include "heroes/HelperTestFixture.h"
#include "heroes/HelperWeaponPanelScript.h"

namespace {

using heroes_test::HelperFixture;

// Every test gets its own scroll model inside the base fixture's lifetime. Tests change levels
// through scrolls, then compare what the bonus model holds with what the scroll model works out.
class ClanScrollModelTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    scrolls = platform::GameObject::Create("ClanScrollModel")->AddComponent<ClanScrollModel>();
    // An empty save dictionary stands for a new game, so no level is carried in from outside the
    // test.
    SaveDict<ISavableGlobal> newGame;
    scrolls->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // The model goes before the base fixture is torn down, the reverse of the order in SetUp.
    platform::GameObject::DestroyImmediate(scrolls->gameObject());
    // The set base is a static that outlives the test, so a value of 1 left here would change the
    // bonuses in later tests.
    ServerVarsModel::clanScrollSetBase = setBase_;
    HelperFixture::TearDown();
  }
  static ScrollID Scroll(int i) { return static_cast<ScrollID>(i); }
  // Goes up one scroll at a time, so when all start lower, the set count reaches the new level
  // with the last scroll.
  void SetAll(int level) {
    for (int i = 1; i <= kScrollCount; ++i) scrolls->SetScrollLevel(Scroll(i), level);
  }
  // Reads the value stored under the scroll's modifier ID, unlike GetBonusValue, which calculates
  // one from its arguments.
  ZVDouble Posted(ScrollID id) {
    return bonuses->GetBonusFromModifierID(ClanScrollModel::GetBonusModID(id), scrolls->GetAssociatedBonusType(id));
  }

  ClanScrollModel* scrolls = nullptr;

 private:
  // Read when the fixture is constructed, before SetUp or a test body can change the static.
  float setBase_ = ServerVarsModel::clanScrollSetBase;
};

TEST_F(ClanScrollModelTest, TheBuiltInTableHoldsEighteenScrollsEachOwnedByAHero) {
  ASSERT_EQ(scrolls->NumScrollsInASet(), 18);
  for (ScrollID id : scrolls->ParsedScrollIDs()) {
    SCOPED_TRACE(std::string(EnumName(id)));
    EXPECT_NE(scrolls->GetAssociatedBonusType(id), BonusType::None);
    EXPECT_NE(HelperWeaponPanelScript::MapScrollIDToHelperID(id), HelperID::None);
  }
  // Scroll and hero numbers need not match: scroll 7 belongs to H09.
  EXPECT_EQ(HelperWeaponPanelScript::MapScrollIDToHelperID(ScrollID::ScrollId7), HelperID::H09);
  EXPECT_EQ(HelperWeaponPanelScript::MapScrollIDToHelperID(ScrollID::None), HelperID::None);
  EXPECT_EQ(ClanScrollModel::GetBonusModID(ScrollID::ScrollId7), "ScrollId7BonusMod");
}

TEST_F(ClanScrollModelTest, SetCountAndProgressFollowTheLowestScroll) {
  // Scroll 18 stays at 0, which holds the set count at 0 while the other 17 already count towards
  // the next set.
  for (int i = 1; i <= 17; ++i) scrolls->SetScrollLevel(Scroll(i), 3);
  EXPECT_EQ(scrolls->GetScrollSetCount(), 0);
  EXPECT_EQ(scrolls->GetScrollSetProgress(0), 17);
  // Levels run from 2 to 5; scrolls 4, 8, 12 and 16 have the remainder 0 and the lowest level, 2,
  // which is the set count.
  for (int i = 1; i <= kScrollCount; ++i) scrolls->SetScrollLevel(Scroll(i), 2 + i % 4);
  EXPECT_EQ(scrolls->GetScrollSetCount(), 2);
  ServerVarsModel::clanScrollSetBase = 1.0f;
  EXPECT_EQ(scrolls->GetScrollSetBonus(2), ZVDouble(2));
}

TEST_F(ClanScrollModelTest, OnlyTheLastScrollAtTheSetLevelCanCompleteTheNextSet) {
  SetAll(3);
  // Scroll 5 alone holds the count at 2, so one more copy of it makes a third set.
  scrolls->SetScrollLevel(Scroll(5), 2);
  EXPECT_TRUE(scrolls->CanScrollIncreaseSetCount(Scroll(5), 0));
  EXPECT_FALSE(scrolls->CanScrollIncreaseSetCount(Scroll(6), 0));
  // With two scrolls at level 2, raising either one still leaves the other behind.
  scrolls->SetScrollLevel(Scroll(6), 2);
  EXPECT_FALSE(scrolls->CanScrollIncreaseSetCount(Scroll(5), 0));
}

TEST_F(ClanScrollModelTest, AChangedSetCountRepostsEveryScrollWithTheNewSetBonus) {
  ServerVarsModel::clanScrollSetBase = 1.0f;
  for (int i = 1; i <= 17; ++i) scrolls->SetScrollLevel(Scroll(i), 2);
  // Scroll 1 was posted while scroll 18 was at 0, so this value contains no set bonus.
  const ZVDouble before = Posted(Scroll(1));
  scrolls->SetScrollLevel(Scroll(18), 2);  // completes two sets at once
  ASSERT_EQ(scrolls->GetScrollSetCount(), 2);
  for (int i = 1; i <= kScrollCount; ++i) {
    SCOPED_TRACE(i);
    ScrollID id = Scroll(i);
    EXPECT_EQ(Posted(id), scrolls->GetBonusValue(id, 2, 2));
  }
  // Shows that the repost really moved the value; the loop alone would also pass if sets had no
  // effect.
  EXPECT_NE(Posted(Scroll(1)), before);
}

TEST_F(ClanScrollModelTest, BonusValuesFollowTheScrollsKind) {
  ServerVarsModel::clanScrollSetBase = 1.0f;
  Post(BonusType::ClanScrollBoost, 1.0, "TestScrollBoost");
  SetAll(2);
  scrolls->SetScrollLevel(Scroll(1), 4);  // AllHelperDamage 1.1: multiplicative, e = 4 + 2
  // Two sets add 2 to level 4, so the amount is raised to the sixth power, about 1.77.
  EXPECT_NEAR(static_cast<double>(scrolls->GetBonusValue(Scroll(1), 4, 2)), std::pow(1.1, 6), 1e-9);
  // CritChance 0.005 (scroll 9) is additive: amount x e.
  EXPECT_NEAR(static_cast<double>(scrolls->GetBonusValue(Scroll(9), 4, 2)), 0.005 * 6, 1e-12);
  EXPECT_EQ(scrolls->GetBonusValue(ScrollID::None, 4, 2), ZVDouble::Zero);
}

TEST_F(ClanScrollModelTest, EmptyAdditionsChangeNothingAndTheCopyBonusNeedsASource) {
  int changes = 0;
  auto connection = scrolls->ScrollLevelChangedDelegate.Connect([&](ScrollID, int) { ++changes; });
  scrolls->AddScroll(Scroll(3), 0);
  scrolls->AddScroll(ScrollID::None, 5);
  // A count of zero and the None scroll are both dropped before the event is raised.
  EXPECT_EQ(changes, 0);
  scrolls->AddScroll(Scroll(3), 2);
  // Two copies added in one call raise one event, not two.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(bonuses->HasBonus(ClanScrollModel::helperClanScrollBonusID, BonusType::AllDamage));
  // A rate per copy: 1 + 0.1 x 2 copies.
  Post(BonusType::DamagePerClanScroll, 0.1, "TestPerScroll");
  // The source is posted after the copies were added, so the model has to react to the bonus as
  // well as to new copies.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                  ClanScrollModel::helperClanScrollBonusID, BonusType::AllDamage)),
              1.2, 1e-12);
}

TEST_F(ClanScrollModelTest, AServerListReplacesTheLevelsKeepingTheLastOfARepeatedScroll) {
  scrolls->SetScrollLevel(Scroll(4), 9);
  scrolls->LoadFromServer(platform::Json{
      {"clan_scrolls",
       {{{"ScrollId", "ScrollId2"}, {"Level", 1}}, {{"ScrollId", "ScrollId2"}, {"Level", 5}},
        {{"ScrollId", "NotAScroll"}, {"Level", 3}}}}});
  EXPECT_EQ(scrolls->GetScrollLevel(Scroll(2)), 5);
  EXPECT_EQ(scrolls->GetScrollLevel(Scroll(4)), 0);
  // The total is 5, not 6 or 9: the repeated row replaces the first instead of adding to it, and
  // the unknown name is dropped.
  EXPECT_EQ(scrolls->GetTotalScrollLevels(), 5);
  scrolls->LoadFromServer(platform::Json());
  EXPECT_TRUE(log_.Contains("Cannot load from server: saveDict is null."));
  // A null document is logged and leaves the levels from the previous list in place.
  EXPECT_EQ(scrolls->GetTotalScrollLevels(), 5);
}

TEST_F(ClanScrollModelTest, LevelsSurviveTheSave) {
  scrolls->AddScroll(Scroll(11), 3);
  SaveDict<ISavableGlobal> saved;
  scrolls->SaveToSaveDict(saved);
  // Emptied so that the 3 read back can come from the saved dictionary alone.
  scrolls->allClanScrollLevels.clear();
  scrolls->LoadFromSaveDict(saved);
  EXPECT_EQ(scrolls->GetScrollLevel(Scroll(11)), 3);
}

}  // namespace
