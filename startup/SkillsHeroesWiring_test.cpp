// The heroes and the skills in the loaded play scene, answered by the real owners the scene
// builds: the hero boost speeds the heroes up, the prestige record opens the spell selection and
// the Doom perk strikes the monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/PerkModel.h"
#include "skilltree/SkillTreeModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"

namespace {

class SkillsHeroesWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    skills = ActiveSkillModel::instance();
    heroes = HelperController::instance();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(heroes, nullptr);
    ASSERT_FALSE(heroes->allHelpers.empty());
  }

  std::vector<float> AttackSpeeds() const {
    std::vector<float> speeds;
    for (const auto& [id, handle] : heroes->allHelpers) {
      if (const Helper* helper = handle.Get()) speeds.push_back(helper->attackSpeed);
    }
    return speeds;
  }

  ActiveSkillModel* skills = nullptr;
  HelperController* heroes = nullptr;
};

TEST_F(SkillsHeroesWiringTest, CastingTheHeroBoostMakesTheHeroesAttackFasterUntilItEnds) {
  PlayerModel* player = PlayerModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(bonuses, nullptr);
  // War Cry, as the built-in tree holds it: the heroes attack twice as fast while the boost runs.
  SkillTreeModel::instance()->LoadFromServer(
      platform::Json{{"skills", {{{"skill_id", "HelperDmgSkillBoost"}, {"level", 1}}}}});
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::HelperAttackRate)), 2);
  player->levels().level = std::max(player->levels().level,
                                    skills->GetSkillInfo(ActiveSkillID::HelperBoost).unlockLevel);
  player->wallet().SetGold(ZVDouble(1e12));
  skills->UpgradeSkill(ActiveSkillID::HelperBoost, 1);
  std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
  if (!skills->IsSkillEquipped(ActiveSkillID::HelperBoost)) {
    equipped.push_back(ActiveSkillID::HelperBoost);
    skills->SetActiveSkills(equipped);
  }
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::HelperBoost), SkillStatus::Ready);
  for (float speed : AttackSpeeds()) EXPECT_EQ(speed, 1.0f);

  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::HelperBoost, false, false, -1));
  for (float speed : AttackSpeeds()) EXPECT_EQ(speed, 2.0f);
  // The heroes' hits count as boosted while the skill runs.
  EXPECT_TRUE(HelperHooks::Get().isHelperBoostActive());

  skills->StopActivatedSkill(skills->GetSkillInfo(ActiveSkillID::HelperBoost));
  for (float speed : AttackSpeeds()) EXPECT_EQ(speed, 1.0f);
  EXPECT_FALSE(HelperHooks::Get().isHelperBoostActive());
}

TEST_F(SkillsHeroesWiringTest, TheBuiltInTalentsGiveTheOrbItsTapsAndInspireAHeroPerLevel) {
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(bonuses, nullptr);
  SkillTreeModel::instance()->LoadFromServer(
      platform::Json{{"skills", {{{"skill_id", "HelperDmgSkillBoost"}, {"level", 3}},
                                 {{"skill_id", "HelperDmgQTE"}, {"level", 1}}}}});
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::InspiredHelperCount)), 3);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::HelperQTECount)), 3);
  // Each tap on the orb counts towards its power for six seconds, at 1.05 a tap.
  EXPECT_FLOAT_EQ(heroes->HelperQTEActiveDuration, 6);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::HelperQTEDamage)), 1.05, 1e-9);
}

TEST_F(SkillsHeroesWiringTest, TheSpellSelectionOpensFromThePrestigeModelsBestStage) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  const int unlock = static_cast<int>(ServerVarsModel::activeSkillSelectUnlockStage);
  struct Case {
    int bestPrestigeStage;
    SpellSelectState expected;
  } cases[] = {{0, SpellSelectState::StageLocked},
               {unlock - 1, SpellSelectState::StageLocked},
               {unlock, SpellSelectState::Usable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bestPrestigeStage);
    prestige->maxPrestigeStageCount = c.bestPrestigeStage;
    EXPECT_EQ(skills->GetSpellSelectState(), c.expected);
  }
}

TEST_F(SkillsHeroesWiringTest, DoomStrikesTheMonsterOnceItsAnimationEnds) {
  PerkModel* perks = PerkModel::instance();
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(perks, nullptr);
  ASSERT_NE(stage, nullptr);
  int doomHits = 0;
  platform::Connection hits = stage->DamageDealtToMonsterDelegate.Connect(
      [&](const ZVDouble&, DamageType type) { doomHits += type == DamageType::Doom; });
  perks->ActivatePerk(PerkID::Doom, false);
  EXPECT_EQ(doomHits, 0);  // the strike lands at the animation's end
  engine.RunFor(3);
  EXPECT_EQ(doomHits, 1);
  // A refresh at the full stack count adds time only: no second strike.
  perks->ActivatePerk(PerkID::Doom, true);
  engine.RunFor(3);
  EXPECT_EQ(doomHits, 1);
}

}  // namespace
