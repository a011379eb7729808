#pragma once
// The player fixture with the skill tree on top, reading a small tree of its own: Red holds a
// chain of three tiers (TapDmg, HeavyStrikes needing 2 points in the branch, Frenzy needing 4),
// a second tier-3 talent needing no points (BurstSkillBoost) and a retired row; Blue's AllHelperDmg
// has a second level priced and staged "-"; Green's CloneDmg needs stage 500; Orange's
// Transmutation posts gold; Purple's UltraDagger is the dagger talent. The tree's slots come back
// after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/drops/DropsHooks.h"
#include "battle/specials/QTEInfo.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skilltree/SkillTreeHooks.h"
#include "skilltree/SkillTreeModel.h"
#include "testing/HookSnapshot.h"

namespace skilltree_test {

inline constexpr const char* kTree =
    "TalentID,Branch,TalentReq,BonusTypeA,BonusTypeB,BonusTypeC,BonusTypeD,BonusAmountD,MaxLevel,"
    "SPReq,Class,Slot,TierNum,S0,Co0,A0,B0,C0,S1,Co1,A1,B1,C1,S2,Co2,A2,B2,C2,S3,Co3,A3,B3,C3\n"
    "TapDmg,BranchRed,None,TapDamage,None,None,None,0,3,0,0,0,1,"
    "1,1,1,0,0,1,1,1.5,0,0,1,2,2,0,0,1,1,2.5,0,0\n"
    "HeavyStrikes,BranchRed,TapDmg,BoostedSwordAttackDamage,None,None,None,0,2,2,0,1,2,"
    "1,1,1,0,0,1,1,1.2,0,0,1,1,1.4,0,0,,,,,\n"
    "Frenzy,BranchRed,HeavyStrikes,FrenzyDamage,FrenzyCount,None,GoldGunChargeBoost,1.5,1,4,0,4,3,"
    "1,2,1,0,0,1,2,1.5,1,0,,,,,,,,,,\n"
    "BurstSkillBoost,BranchRed,TapDmg,BurstDamageSkillAmount,None,None,None,0,2,0,0,5,3,"
    "1,1,1,0,0,1,1,1.1,0,0,1,1,1.2,0,0,,,,,\n"
    "LessMonsters,BranchRed,None,GoldAll,None,None,None,0,1,0,0,9,1,1,1,1,0,0,1,1,2,0,0,,,,,,,,,,\n"
    "AllHelperDmg,BranchBlue,None,AllHelperDamage,None,None,None,0,3,0,2,0,1,"
    "1,1,1,0,0,-,-,1.1,0,0,1,1,1.2,0,0,1,1,1.3,0,0\n"
    "CloneDmg,BranchGreen,None,ShadowCloneSkillAmount,None,None,None,0,1,0,3,0,1,"
    "500,1,1,0,0,500,1,2,0,0,,,,,,,,,,\n"
    "Transmutation,BranchOrange,None,GoldAll,None,None,None,0,2,0,5,0,1,"
    "1,1,1,0,0,1,1,1.1,0,0,1,1,1.2,0,0,,,,,\n"
    "UltraDagger,BranchPurple,None,UltraDaggerCount,UltraDaggerDamage,None,None,0,2,0,4,0,1,"
    "1,1,0,1,0,1,1,3,1.1,0,1,1,4,1.2,0,,,,,\n";

class SkillTreeFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ServerVarsModel::endgameSeasonJoinStage = 180000;
    ServerVarsModel::skillTreeShareVersion = "10";
    ServerVarsModel::minBuildImportVersion = "6.4";
    model = platform::GameObject::Create("SkillTreeModel")->AddComponent<SkillTreeModel>();
    UseTree(kTree);
  }
  void TearDown() override {
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  void UseTree(const std::string& rows) {
    model->LoadTalents(InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", rows));
    model->Init();
  }
  // The player's skill points as the server counts them.
  void Points(int received, int spent = 0) {
    player->currencies().skillPointsReceivedServer = received;
    player->currencies().skillPointsSpentServer = spent;
  }
  // Levels straight into the applied build, as server data would set them.
  void Apply(const std::map<TalentID, int>& levels) {
    model->MainSkillTreeBuild().CopyBuild(SkillTreeLevelBuild::FromLevels(levels));
  }

  SkillTreeModel* model = nullptr;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{ServerVarsModel::endgameSeasonJoinStage,
                                       ServerVarsModel::skillTreeShareVersion,
                                       ServerVarsModel::minBuildImportVersion};
  testing_support::HookSnapshot<GameFacts, SkillHooks, QTEHooks, PlayerControllerHooks,
                                SpecialGorakHooks, DropsHooks, HelperHooks, HelperFieldHooks,
                                PlayerScreensHooks, StageLogicHooks, SkillTreeHooks>
      hooks_;
};

}  // namespace skilltree_test
