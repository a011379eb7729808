// Bonuses whose source is an equipment set's own bonus, a talent's row or a challenge type's
// bonuses in the shipped documents: completing the set, buying the talent or playing the
// challenge moves the figure the battle and the prestige screens read from its no-bonus value to
// the row's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <vector>

#include "battle/specials/HaystGorakScript.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "equipment/EquipmentModel.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skilltree/SkillTreeModel.h"
#include "startup/StartupTestSupport.h"
#include "tournaments/ChallengeTournamentInfo.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

class OwnBonusSourceEffectsTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    bonuses = BonusModel::instance();
    equipment = EquipmentModel::instance();
    ASSERT_NE(bonuses, nullptr);
    ASSERT_NE(equipment, nullptr);
  }

  // Every look of the shipped set that names the type, as a player who collected them holds it.
  void CompleteTheSetNaming(BonusType type) {
    EquipmentSet named = EquipmentSet::None;
    for (const auto& [set, info] : equipment->GetEquipmentSetInfo()) {
      for (BonusType own : info.bonusTypes) {
        if (own == type) named = set;
      }
    }
    ASSERT_NE(named, EquipmentSet::None) << "no shipped set names it";
    const auto* pieces = equipment->GetEquipmentsFromSet(named);
    ASSERT_TRUE(pieces && !pieces->empty());
    for (const EquipmentMetaData* piece : *pieces) equipment->AddToLookList(piece->EquipmentId);
    engine.RunFor(0.1);  // the refresh after a new look
    ASSERT_TRUE(equipment->IsSetComplete(named));
  }

  double Total(BonusType type) const { return static_cast<double>(bonuses->GetBonus(type)); }

  BonusModel* bonuses = nullptr;
  EquipmentModel* equipment = nullptr;
};

// The share of a passes through a boss Shadow Clone's roll lets through, in `rolls` rolls.
double SplashShare(const StageLogic& stage, int rolls) {
  int passed = 0;
  for (int i = 0; i < rolls; ++i) {
    passed += stage.PerformStageSkipProbabilityCheck(DamageType::ActiveSkillShadowClone) ? 1 : 0;
  }
  return static_cast<double>(passed) / rolls;
}

TEST_F(OwnBonusSourceEffectsTest, AShippedSetsOwnBonusMovesTheFigureItFeeds) {
  StageLogic* stage = StageLogicController::instance()->mainStageLogic();
  ASSERT_NE(stage, nullptr);
  auto* hayst = platform::GameObject::FindObjectOfType<HaystGorakScript>(true);
  ASSERT_NE(hayst, nullptr);
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  prestige->AdditiveRelicMultiplier = 1000;
  const struct {
    BonusType type;
    const char* figure;
    std::function<double()> read;
    double factor;  // after / before
  } cases[] = {
      {BonusType::AllActiveSkillAmountPerAdditiveRelicMultiplier,
       "every spell's strength at an additive relic multiplier of 1000",
       [this] { return Total(BonusType::AllActiveSkillAmount); }, 1.1},
      {BonusType::AllProbabilityBoostDuringHayst, "every chance while a Hayst monster's effect runs",
       [this, hayst] {
         hayst->effectEndQueue = {3};
         hayst->UpdateEffect();
         const double during = Total(BonusType::AllProbabilityBoost);
         hayst->effectEndQueue.clear();
         hayst->UpdateEffect();
         return during;
       },
       1.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    const double before = c.read();
    ASSERT_GT(before, 0);
    CompleteTheSetNaming(c.type);
    EXPECT_NEAR(c.read() / before, c.factor, 1e-6);
  }

  // What one build lends another: the clan ship's damage times the set's 1.5 raised to the
  // gold gun's share, the clone's likewise to the daggers' share.
  const struct {
    BonusType type, lender, borrower;
    const char* modifier;
    double share;
  } lent[] = {
      {BonusType::GoldGunDamageFromClanShipDamage, BonusType::ClanShipDamage,
       BonusType::GoldGunDamage, "GoldGunDamageFromClanShipDamageModID",
       ServerVarsModel::goldGunDamageFromClanShipDamageReduction},
      {BonusType::UltraDaggerDamageFromShadowCloneSkillAmount, BonusType::ShadowCloneSkillAmount,
       BonusType::UltraDaggerDamage, "UltraDaggerDamageFromShadowCloneSkillAmountModID",
       ServerVarsModel::ultraDaggerDamageFromShadowCloneSkillAmountReduction},
  };
  for (const auto& c : lent) {
    SCOPED_TRACE(EnumName(c.type));
    const double lender = Total(c.lender);
    ASSERT_GT(lender, 0);
    CompleteTheSetNaming(c.type);
    const double posted =
        static_cast<double>(bonuses->GetBonusFromModifierID(c.modifier, c.borrower));
    EXPECT_NEAR(posted, std::pow(lender * 1.5, c.share), 1e-6);
    EXPECT_GT(posted, std::pow(lender, c.share) * 1.1);
  }

  // The clone's splash through a boss: none without the set, its chance past the roll's floor
  // of 0.01 with it.
  EXPECT_EQ(SplashShare(*stage, 2000), 0);
  CompleteTheSetNaming(BonusType::ShadowCloneBossSplash);
  EXPECT_NEAR(SplashShare(*stage, 4000), (0.1 - 0.01) / 0.99, 0.025);
}

// Time Warp's third bonus slows every spell's time while the shadow clone runs: a spell cast
// then lasts 1 / 0.98 as long at the first level, and the rate is gone with the clone.
TEST_F(OwnBonusSourceEffectsTest, TimeWarpMakesSpellsLastLongerWhileTheCloneRuns) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  SkillTreeModel* tree = SkillTreeModel::instance();
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(tree, nullptr);
  const ActiveSkillID clone = ActiveSkillID::ShadowClone;
  player->levels().level = std::max(player->levels().level, skills->GetSkillInfo(clone).unlockLevel);
  player->wallet().SetGold(ZVDouble(1e15));
  skills->UpgradeSkill(clone, 1);
  if (!skills->IsSkillEquipped(clone)) {
    std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
    equipped.push_back(clone);
    skills->SetActiveSkills(equipped);
  }
  ASSERT_EQ(skills->GetSkillStatus(clone), SkillStatus::Ready);
  const float plain = skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(true, false);
  ASSERT_GT(plain, 0);
  tree->MainSkillTreeBuild().SetTalentLevel(TalentID::BossTimer, 1, true);
  ASSERT_TRUE(skills->ActivateSkill(clone, false, false, -1));
  EXPECT_NEAR(Total(BonusType::AllActiveSkillDurationRate), 0.98, 1e-6);
  EXPECT_NEAR(skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(true, false),
              plain / 0.98, 1e-3);
  skills->StopActivatedSkill(skills->GetSkillInfo(clone));
  EXPECT_NEAR(Total(BonusType::AllActiveSkillDurationRate), 1, 1e-9);
}

// Love Potion's tenth more seasonal relics reaches what a prestige in a season shows it pays
// (the game server pays the same).
TEST_F(OwnBonusSourceEffectsTest, LovePotionRaisesTheSeasonalRelicsOfAPrestige) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  const double before =
      static_cast<double>(prestige->GetTotalSeasonalRelicsFromStageCount(190000, true));
  ASSERT_GT(before, 10);
  EXPECT_FALSE(prestige->HasBonusPrestigeSeasonalRelics());
  SkillTreeModel::instance()->MainSkillTreeBuild().SetTalentLevel(TalentID::LovePotion, 1, true);
  const double after =
      static_cast<double>(prestige->GetTotalSeasonalRelicsFromStageCount(190000, true));
  EXPECT_NEAR(after / before, 1.1, 1e-9);
  EXPECT_TRUE(prestige->HasBonusPrestigeSeasonalRelics());
}

// The shipped Relentless challenge's bonuses, as the game server sends them with its type, make
// a prestige of its run start again at half the stage reached (the game server starts it there
// too); outside a challenge they change nothing.
TEST_F(OwnBonusSourceEffectsTest, ARelentlessRunRestartsAtHalfTheStage) {
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(stages, nullptr);
  const InfoDoc doc = InfoDocs::GetInfoDoc("ChallengeTournamentStartingInfo");
  std::string bonuses = "?";
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    if (doc.GetCellString(row, "TourneyID", false) == "Relentless") {
      bonuses = doc.GetCellString(row, "Bonuses", false);
    }
  }
  ChallengeTournamentInfo relentless;
  ASSERT_TRUE(ChallengeTournamentInfo::TryParse(
      platform::Json{{"infodoc_id", "Relentless"}, {"bonus_string", bonuses}}, relentless));
  const bool wasInChallenge = ChallengeTournamentModel::IsInChallengeMode;
  const int stageBefore = stages->currentStage;
  stages->currentStage = 151;
  const struct {
    bool inChallenge;
    int start;
  } cases[] = {{false, 1}, {true, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inChallenge);
    ChallengeTournamentModel::IsInChallengeMode = c.inChallenge;
    bool capped = false;
    EXPECT_EQ(prestige->GetNextPrestigeStartingStage(capped), 1);
    relentless.ApplyBonuses();
    EXPECT_EQ(prestige->GetNextPrestigeStartingStage(capped), c.start);
    relentless.RemoveBonuses();
  }
  ChallengeTournamentModel::IsInChallengeMode = wasInChallenge;
  stages->currentStage = stageBefore;
}

}  // namespace
