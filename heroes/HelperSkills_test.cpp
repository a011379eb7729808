// Hero skills: magnitudes per ascension, unlocking, discovery and the talent boost.
#include <algorithm>
#include <cmath>
#include <vector>

#include "heroes/HelperTestFixture.h"

namespace {

using heroes_test::HelperFixture;

// Builds loose skill records that are never put into the roster, so a test can choose the type and
// the base magnitude without depending on the game data.
class HelperSkillsTest : public HelperFixture {
 protected:
  HelperSkillInfo Skill(BonusType type, double magnitude) {
    ParsedHelperSkillInfo parsed;
    parsed.skillID = 999;
    parsed.owner = HelperID::H01;
    parsed.bonusType = type;
    parsed.baseMagnitude = magnitude;
    return HelperSkillInfo(parsed);
  }
};

TEST_F(HelperSkillsTest, MagnitudesGrowLinearlyWhenAdditiveAndAsPowersOtherwise) {
  HelperSkillInfo additive = Skill(BonusType::CritChance, 0.05);
  HelperSkillInfo multiplicative = Skill(BonusType::TapDamage, 1.5);
  const double additiveValues[] = {0.05, 0.1, 0.15};
  const double multiplicativeValues[] = {1.5, 2.25, 3.375};
  for (int a = 0; a < 3; ++a) {
    SCOPED_TRACE(a);
    EXPECT_NEAR(additive.GetSkillMagnitude(a), additiveValues[a], 1e-12);
    EXPECT_NEAR(multiplicative.GetSkillMagnitude(a), multiplicativeValues[a], 1e-12);
  }
}

TEST_F(HelperSkillsTest, WithoutForceOnlyTheFirstAndTheDiscoveredSkillsUnlock) {
  HelperInfo& hero = Hero(HelperID::H01);
  hero.SetLevel(60);  // three skills within reach (levels 10, 25, 50)
  ASSERT_EQ(hero.GetListOfBuyableSkills().size(), 3u);
  // The call succeeds although two skills stay locked: the first needs no discovery, and the
  // second, not yet discovered, ends the pass.
  EXPECT_TRUE(roster->TryBuyAllSkills(&hero, false));
  EXPECT_EQ(hero.GetUnlockedSkills().size(), 1u);
  // Force skips the discovery check, so the two remaining skills join the first.
  EXPECT_TRUE(roster->TryBuyAllSkills(&hero, true));
  EXPECT_EQ(hero.GetUnlockedSkills().size(), 3u);
  EXPECT_FALSE(roster->TryBuyAllSkills(&hero, true));  // nothing left
}

// The row's button asks for the first buyable skill without making the list: it must be the
// list's first at every level, with the skills held out of level order and some unlocked.
TEST_F(HelperSkillsTest, TheFirstBuyableSkillIsTheListsFirst) {
  HelperInfo& hero = Hero(HelperID::H03);
  // Reversing the skills makes a lookup that simply takes the first match in storage order
  // disagree with the list.
  std::reverse(hero.helperSkills.begin(), hero.helperSkills.end());
  ASSERT_GE(hero.helperSkills.size(), 3u);
  HelperSkillInfo* lowest = *std::min_element(
      hero.helperSkills.begin(), hero.helperSkills.end(),
      [](const HelperSkillInfo* a, const HelperSkillInfo* b) {
        return a->requiredLevel < b->requiredLevel;
      });
  // With the lowest skill unlocked, the answer has to move on to the next one within reach, or to
  // null when there is none.
  for (bool lowestUnlocked : {false, true}) {
    lowest->isUnlocked = lowestUnlocked;
    for (int level : {0, 9, 10, 30, 60, 5000}) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", lowest unlocked "
                                      << lowestUnlocked);
      hero.SetLevel(level);
      const std::vector<HelperSkillInfo*> list = hero.GetListOfBuyableSkills();
      EXPECT_EQ(hero.GetFirstBuyableSkill(), list.empty() ? nullptr : list.front());
    }
  }
}

// Exercises the set of discovered skills: the same ID is unknown before the insert and known after
// it. The first expectation also needs the player's highest stage to be below
// discoveredAllHelperSkillsStage, since from there on every ID is reported as discovered.
TEST_F(HelperSkillsTest, AtTheDiscoveryStageEverySkillCountsAsDiscovered) {
  HelperSkillInfo* skill = Hero(HelperID::H04).helperSkills[2];
  EXPECT_FALSE(roster->HasDiscoveredHelperSkill(skill->skillID));
  roster->allDiscoveredHelperSkills.insert(skill->skillID);
  EXPECT_TRUE(roster->HasDiscoveredHelperSkill(skill->skillID));
}

// The second purchase returns true through the already unlocked branch, which leaves before the
// delegate is invoked, so the counter stays at 1.
TEST_F(HelperSkillsTest, UnlockingTwiceAnnouncesOnceAndThePostedValueFollowsTheAscension) {
  int announced = 0;
  auto connection = roster->HelperSkillUpdatedDelegate.Connect([&](HelperSkillInfo*) { ++announced; });
  HelperInfo& hero = Hero(HelperID::H02);
  HelperSkillInfo* skill = hero.helperSkills[0];
  EXPECT_TRUE(roster->PurchaseHelperSkill(skill->skillID));
  EXPECT_TRUE(roster->PurchaseHelperSkill(skill->skillID));
  EXPECT_EQ(announced, 1);
  const std::string id = HelperModel::GetHelperSkillBonusString(skill->skillID);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(id, skill->bonusType)),
              skill->GetSkillMagnitude(0), 1e-9);
}

TEST_F(HelperSkillsTest, AscendingGrantsTwoLockedSkillsAtTheOldMagnitudeAndKeepsTheUnlockedOne) {
  HelperInfo& hero = Hero(HelperID::H03);
  hero.SetLevel(roster->maxHelperLevel());
  HelperSkillInfo* unlocked = hero.helperSkills[0];
  // Applied directly, without a purchase, so this skill is unlocked before the ascension while the
  // others stay locked.
  roster->ApplyHelperSkill(unlocked);
  const std::string unlockedId = HelperModel::GetHelperSkillBonusString(unlocked->skillID);
  ZVDouble unlockedValue = bonuses->GetBonusFromModifierID(unlockedId, unlocked->bonusType);
  roster->AscendHelper(&hero, false);
  // Compared exactly, not within a tolerance: the ascension must leave the posted value of an
  // unlocked skill as it was.
  EXPECT_EQ(bonuses->GetBonusFromModifierID(unlockedId, unlocked->bonusType), unlockedValue);
  for (size_t i = 1; i < hero.helperSkills.size(); ++i) {
    HelperSkillInfo* skill = hero.helperSkills[i];
    SCOPED_TRACE(skill->skillID);
    // The grant posts a bonus but does not unlock, so both facts are checked: the flag is still
    // false and the value is the one for ascension 0, the cycle just finished.
    EXPECT_FALSE(skill->isUnlocked);
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                    HelperModel::GetHelperSkillBonusString(skill->skillID), skill->bonusType)),
                skill->GetSkillMagnitude(0), 1e-9);
  }
}

TEST_F(HelperSkillsTest, TheTalentBoostRaisesItsFactorToTheCountOfUnlockedSkills) {
  GameFacts::Get().isTalentUnlocked = [](std::string_view talent) { return talent == "HelperBoost"; };
  // Has to be posted before the skills are applied, because each application reads the boost at
  // that moment to compute the value it posts.
  Post(BonusType::HelperMultiplicativeSkillBoost, 1.1, "TestTalent");
  // Three melee-class skills of one type on three heroes.
  int applied = 0;
  // Each application reposts the boost under the same ID with a higher exponent: 1.1, then 1.21,
  // then 1.331. Only the last value remains, which is what the expectation checks; had they been
  // added up or multiplied together, it would fail.
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    if (info->type != HelperType::Melee || applied == 3) continue;
    roster->ApplyHelperSkill(info->helperSkills[0]);  // the first melee skill is MeleeHelperDamage
    ++applied;
  }
  ASSERT_EQ(applied, 3);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID("HelperBoost.MeleeHelperDamage",
                                                                   BonusType::MeleeHelperDamage)),
              1.331, 1e-9);
}

}  // namespace
