// The prestige's screens for the screen check and the gallery, as a player meets them at stage
// 250, ready to prestige, and back after a night away. The stage goes back when the screen
// closes, so that the next screens see the game as it was.
#include "battle/stage/StageLogicController.h"
#include "prestige/InactiveAdvancementInfo.h"
#include "prestige/ui/PrestigeInfoPanel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"
#include "prestige/ui/StageProgressionHelpPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "ui/ScreenCases.h"

namespace {

int savedStage = 1;

void Fill() {
  if (StageLogicController* stages = StageLogicController::instance()) {
    savedStage = stages->currentStage;
    stages->currentStage = 250;
  }
}

void Restore() {
  if (StageLogicController* stages = StageLogicController::instance()) {
    stages->currentStage = savedStage;
  }
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(prestige, "prestige-panel", [] {
  Fill();
  return PanelFactory::CreatePrestigePanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-panel-skill-tree-reset", [] {
  Fill();
  return PanelFactory::CreatePrestigePanel(PrestigePanelType::SkillTreeReset) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-info", [] {
  Fill();
  return PanelFactory::CreatePrestigeInfoPanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-stage-help", [] {
  Fill();
  return PanelFactory::CreatePrestigeStageProgressionHelpPanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-reward-info", [] {
  Fill();
  return PanelFactory::CreatePrestigeRewardItemInfoPanel("PRESTIGE_REWARD_INFO_PANEL_TITLE",
                                                         PrestigeRewardType::SkillPoint) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-welcome-back", [] {
  Fill();
  InactiveAdvancementInfo walk;
  walk.InitialStage = 250;
  walk.StageReached = 262;
  walk.SneakCount = 140;
  walk.StageKillCount = 10;
  walk.TimeElapsed = 8 * 3600;
  InactiveAdvancementInfo video = walk;
  video.StageReached = 275;
  video.SneakCount = 290;
  return PanelFactory::CreateWelcomeBackPanel(walk, video) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-welcome-back-no-progress", [] {
  Fill();
  return PanelFactory::CreateWelcomeBackNoProgressPanel() != nullptr;
}, kSettle, Restore);
