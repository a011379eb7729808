// The skill tree's screens for the screen check and the gallery, as a player meets them at stage
// 300 with twenty points and a few talents bought. The stage and the points go back when the
// screen closes, so that the next screens see the game as it was.
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "player/model/PlayerModel.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreeBookPanelScript.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "ui/ScreenCases.h"

namespace {

struct Saved {
  int stage = 1;
  int received = 0;
  int spent = 0;
};
Saved saved;

const std::map<TalentID, int>& Bought() {
  static const std::map<TalentID, int> levels = {
      {TalentID::TapDmg, 5}, {TalentID::HeavyStrikes, 2}, {TalentID::PetDmg, 3}};
  return levels;
}

void Fill() {
  PlayerModel* player = PlayerModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  if (player == nullptr || stages == nullptr) return;
  saved = {stages->currentStage, player->currencies().skillPointsReceivedServer,
           player->currencies().skillPointsSpentServer};
  stages->currentStage = 300;
  player->currencies().skillPointsReceivedServer = 20;
}

void Restore() {
  PlayerModel* player = PlayerModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  if (player == nullptr || stages == nullptr) return;
  stages->currentStage = saved.stage;
  player->currencies().skillPointsReceivedServer = saved.received;
  player->currencies().skillPointsSpentServer = saved.spent;
}

SkillTreeLevelBuild Build() { return SkillTreeLevelBuild::FromLevels(Bought()); }

std::string BuildText() { return Build().GetSkillTreeLevelBuildString(); }

constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(skilltree, "skilltree-tree", [] {
  Fill();
  return PanelFactory::CreateSkillTreePanel(TalentID::TapDmg) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(skilltree, "skilltree-export", [] {
  Fill();
  return PanelFactory::CreateExportSkillTreeBuildPopupPanel(BuildText()) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(skilltree, "skilltree-loadout-name", [] {
  Fill();
  return PanelFactory::CreateSkillTreeLoadoutSlotNameChangePanel("Taps", [](PanelScript*) {}) !=
         nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(skilltree, "skilltree-loadouts-help", [] {
  Fill();
  return PanelFactory::CreateSkillTreeLoadoutsHelpPanel() != nullptr;
}, kSettle, Restore);

// Time Warp's box holds three bonus lines: the boss timer, the clone's boost of every spell and
// the slower time of every spell while the clone runs.
SKYREND_SCREEN_CASE(skilltree, "skilltree-three-bonus-lines", [] {
  Fill();
  return PanelFactory::CreateSkillTreePanel(TalentID::BossTimer) != nullptr;
}, kSettle, Restore);
