/*
 * Tests two ways in which one bonus feeds another: combinations read from custom rows, and booster
 * pairs that count only while a skill runs. The combination tests post to the model and check
 * totals, identifiers, log text and announcement order. The skill tests replace the skill hooks
 * with a local id and event, so SetSkill drives IntersectionalBonusModel through the same handlers
 * as a real skill change.
 */
#include "player/bonus/CombinationBonus.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "player/bonus/BonusTestFixture.h"
#include "player/bonus/IntersectionalBonusModel.h"

namespace {

using bonus_test::BonusFixture;

// AllManaSourceMult stands in for any combination; the row decides which types it feeds.
constexpr const char* kCombos =
    "AllManaSourceMult,None,True,,,,,,0.25,,\"ManaRegen, ManaTapRegen,Bogus,,None\"\n"
    "ManaRegen,None,True,,,,,,,,\n"
    "ManaTapRegen,None,True,,,,,,,,\n"
    "AllUpgradeCost,None,True,,,,,,,,\"AllManaSourceMult,HelperUpgradeCost\"\n"
    "HelperUpgradeCost,None,True,,,,,,,,\n";

// Follows one combination through a first post, a second source, removal and reset. At each step a
// related type should mirror the current raw total. The unknown, empty and None entries in the row
// must not become relationships, hence exactly three announcements.
TEST_F(BonusFixture, ACombinationPassesItsRawTotalToEveryRelatedType) {
  BonusModel* model = MakeModel(kCombos);
  EXPECT_TRUE(log_.Contains("Bogus"));
  ASSERT_TRUE(model->IsCombinationBonus(BonusType::AllManaSourceMult));
  Listen(model);

  model->ModifyBonus(BonusType::AllManaSourceMult, 0.5, "source");
  // The related types get 0.5, not the 0.75 that the combination's own offset makes of it.
  EXPECT_EQ(model->GetBonus(BonusType::AllManaSourceMult), ZVDouble(0.75));
  EXPECT_EQ(model->GetBonus(BonusType::ManaRegen), ZVDouble(0.5));
  EXPECT_EQ(model->GetBonus(BonusType::ManaTapRegen), ZVDouble(0.5));
  EXPECT_TRUE(model->HasBonus("AllManaSourceMult.ManaRegen", BonusType::ManaRegen));
  EXPECT_TRUE(model->HasBonus("AllManaSourceMult.ManaTapRegen", BonusType::ManaTapRegen));
  // The related types are announced before the combination itself.
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[0].type, BonusType::ManaRegen);
  EXPECT_EQ(announced[1].type, BonusType::ManaTapRegen);
  EXPECT_EQ(announced[2].type, BonusType::AllManaSourceMult);

  // The raw total is now 0.5 + 0.25 = 0.75. ManaRegen reads 0.75 and not 1.25, because the new
  // total replaces the earlier 0.5 under the same identifier.
  model->ModifyBonus(BonusType::AllManaSourceMult, 0.25, "second");
  EXPECT_EQ(model->GetBonus(BonusType::ManaRegen), ZVDouble(0.75));
  model->RemoveBonus("source");
  model->RemoveBonus("second");
  EXPECT_EQ(model->GetBonus(BonusType::ManaRegen), ZVDouble(0));
  EXPECT_EQ(model->GetBonus(BonusType::ManaTapRegen), ZVDouble(0));
  // With the total back at 0 the identifier itself must be gone, not merely hold a zero.
  EXPECT_TRUE(model->GetAllBonusIDs(BonusType::ManaRegen).empty());

  model->ModifyBonus(BonusType::AllManaSourceMult, 0.5, "source");
  model->ResetBonus(BonusType::AllManaSourceMult);
  EXPECT_EQ(model->GetBonus(BonusType::ManaRegen), ZVDouble(0));
}

TEST_F(BonusFixture, ACombinationNamingAnotherCombinationLeavesItAlone) {
  BonusModel* model = MakeModel(kCombos);
  // Loading the rows already logs the Bogus entry; after clearing, the log holds only what the
  // post below causes.
  log_.Clear();
  model->ModifyBonus(BonusType::AllUpgradeCost, 0.1, "cost");
  EXPECT_TRUE(
      log_.Contains("AllUpgradeCost is trying to modify AllManaSourceMult\n"
                    "Combination bonuses should not affect each other"));
  // 0.25 is this type's own offset with nothing posted to it. The 0.1 still reaches
  // HelperUpgradeCost, which comes after the refused entry.
  EXPECT_EQ(model->GetBonus(BonusType::AllManaSourceMult), ZVDouble(0.25));
  EXPECT_EQ(model->GetBonus(BonusType::HelperUpgradeCost), ZVDouble(0.1));
  EXPECT_NE(model->Find(BonusType::AllUpgradeCost)
                ->ToString()
                .find("\nRelationships: [AllManaSourceMult, HelperUpgradeCost]"),
            std::string::npos);
}

// The during-skill pairs, with the built-in rows (boosters and boostees are factors).
class IntersectionalTest : public BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    // The hooks are set before the component is created, because its Awake connects through them.
    BonusHooks::Get().isSkillActive = [this](int skill) { return skill == activeSkill; };
    BonusHooks::Get().connectSkillStatusChanged = [this](std::function<void(int)> handler) {
      return skillChanged.Connect(std::move(handler));
    };
    model = MakeModel();
    platform::GameObject::Create("Intersectional")->AddComponent<IntersectionalBonusModel>();
  }
  void SetSkill(int skill) {
    // Stopping announces the skill that was running, since the handler picks the pair by id:
    // SetSkill(0) after skill 3 announces 3, not 0.
    int changed = skill ? skill : activeSkill;
    // Has to change before Invoke, because the handlers ask isSkillActive during the call.
    activeSkill = skill;
    skillChanged.Invoke(changed);
  }

  int activeSkill = 0;
  platform::Event<int> skillChanged;
  BonusModel* model = nullptr;
};

TEST_F(IntersectionalTest, TheBoosterReachesTheBoosteeOnlyWhileTheSkillRuns) {
  struct Pair {
    const char* name;
    int skill;
    BonusType booster;
    BonusType boostee;
  };
  const Pair pairs[] = {
      {"crit boost", IntersectionalBonusModel::kCritBoostSkill,
       BonusType::BurstSkillAmountDuringCritSkill, BonusType::BurstDamageSkillAmount},
      {"tap boost", IntersectionalBonusModel::kTapBoostSkill,
       BonusType::HelperBoostSkillAmountDuringTapBoostSkill, BonusType::HelperBoostSkillAmount},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const std::string id = std::string(EnumName(p.booster)) + "ModID";
    model->ModifyBonus(p.boostee, 2, "base");
    model->ModifyBonus(p.booster, 1.5, "booster");
    EXPECT_EQ(model->GetBonus(p.boostee), ZVDouble(2));  // skill not running

    SetSkill(p.skill);
    // Contributions multiply: 2 x 1.5 = 3. Reposting the booster as 2 replaces the 1.5 and gives 2
    // x 2 = 4 with no new skill event.
    EXPECT_EQ(model->GetBonus(p.boostee), ZVDouble(3));
    EXPECT_TRUE(model->HasBonus(id, p.boostee));
    model->ModifyBonus(p.booster, 2, "booster");
    EXPECT_EQ(model->GetBonus(p.boostee), ZVDouble(4));

    SetSkill(0);
    EXPECT_EQ(model->GetBonus(p.boostee), ZVDouble(2));
    EXPECT_FALSE(model->HasBonus(id, p.boostee));
    // This change is announced too, but with the skill off it must not reach the boostee.
    model->ModifyBonus(p.booster, 3, "booster");
    EXPECT_EQ(model->GetBonus(p.boostee), ZVDouble(2));
    // Clears both sources so that nothing carries over into the next pair.
    model->RemoveBonus("base");
    model->RemoveBonus("booster");
  }
  // With nothing posted to the booster, a running skill leaves the boostee at its neutral 1.
  SetSkill(IntersectionalBonusModel::kCritBoostSkill);
  EXPECT_EQ(model->GetBonus(BonusType::BurstDamageSkillAmount), ZVDouble(1));
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
}

TEST_F(IntersectionalTest, TapBoostAmountChangesRefreshTheTapBoostPair) {
  SetSkill(IntersectionalBonusModel::kTapBoostSkill);
  // Posted without a broadcast, so no refresh runs and the boostee stays at 1 until the
  // TapBoostSkillAmount post below triggers one.
  model->ModifyBonus(BonusType::HelperBoostSkillAmountDuringTapBoostSkill, 2, "booster", false);
  EXPECT_EQ(model->GetBonus(BonusType::HelperBoostSkillAmount), ZVDouble(1));
  model->ModifyBonus(BonusType::TapBoostSkillAmount, 1.5, "tap");
  EXPECT_EQ(model->GetBonus(BonusType::HelperBoostSkillAmount), ZVDouble(2));
}

}  // namespace
