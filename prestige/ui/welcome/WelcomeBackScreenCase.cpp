/*
 * Stages a fixed offline walk and a longer video walk, stores the gold of both on the offline
 * model, then asks the panel factory for the panel; closing zeroes the same two amounts.
 */
#include "prestige/ui/welcome/WelcomeBackScreenCase.h"

#include "prestige/InactiveAdvancementInfo.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"

namespace WelcomeBackScreenCase {

bool Open(int videoSneaks) {
  InactiveAdvancementInfo walk;
  walk.InitialStage = 250;
  walk.StageReached = 262;
  walk.SneakCount = 140;
  walk.StageKillCount = 10;
  walk.TimeElapsed = 8 * 3600;
  // The copy keeps the start stage, kills and time, so only the stage reached and the sneaks
  // differ.
  InactiveAdvancementInfo video = walk;
  video.StageReached = 275;
  video.SneakCount = videoSneaks;
  InactiveGameplayModel* away = InactiveGameplayModel::instance();
  if (away == nullptr) return false;
  away->uncollectedInactiveGold = away->GetSilentMarchGold(walk.StageReached);
  away->uncollectedInactiveGoldVideo = away->GetSilentMarchGold(video.StageReached);
  // Gold is tested first: with none, no panel is created.
  return away->uncollectedInactiveGold > ZVDouble::Zero &&
         PanelFactory::CreateWelcomeBackPanel(walk, video) != nullptr;
}

void Close() {
  if (InactiveGameplayModel* away = InactiveGameplayModel::instance()) {
    away->uncollectedInactiveGold = away->uncollectedInactiveGoldVideo = ZVDouble::Zero;
  }
}

}  // namespace WelcomeBackScreenCase
