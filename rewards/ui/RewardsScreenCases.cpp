// The reward reveals for the screen check and the gallery.
#include <memory>

#include "foundation/ZVDouble.h"
#include "foundation/ZVToolCallbacks.h"
#include "platform/core/GameObject.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/ui/DiamondRewardedPanelScript.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "ui/ScreenCases.h"

namespace {

bool QueueWave(const RewardAnimationInfoList& wave) {
  RewardAnimationController* reveals = RewardAnimationController::instance();
  return reveals != nullptr && reveals->QueueMultiRewardAnimation(&wave, {}, 5, "");
}

// A chest's worth: the currencies a boss or the inbox gives, in one wave.
bool QueueReveal() {
  return QueueWave({
      std::make_shared<DiamondRewardAnimationInfo>(50, "", RewardAnimationInfo::Action{}),
      std::make_shared<GoldRewardAnimationInfo>(ZVDouble(125000), RewardAnimationInfo::Action{}),
      std::make_shared<SkillPointRewardAnimationInfo>(3, RewardAnimationInfo::Action{}),
      std::make_shared<RelicRewardAnimationInfo>(ZVDouble(200), RewardAnimationInfo::Action{}),
  });
}

// Taps the wave's dark screen once its opening has played, as the player does.
void TapTheWaveAfterItsOpening() {
  ZVTool::ScheduleCallback([] {
    RewardAnimationController* reveals = RewardAnimationController::instance();
    if (MultiAnimationScreen* screen = reveals ? reveals->currentAnimationPlaying.Get() : nullptr) {
      screen->OnDarkScreenClicked();
    }
  }, 0.8f);
}

// The reveals are no panels: they go with the case.
void EndReveals() {
  RewardAnimationController* reveals = RewardAnimationController::instance();
  if (reveals == nullptr) return;
  for (const auto& queued : reveals->animationsToPlay) {
    if (MultiAnimationScreen* screen = queued.Get()) platform::GameObject::DestroyImmediate(screen->gameObject());
  }
  reveals->animationsToPlay.clear();
  if (MultiAnimationScreen* screen = reveals->currentAnimationPlaying.Get()) {
    platform::GameObject::DestroyImmediate(screen->gameObject());
  }
  reveals->currentAnimationPlaying = {};
}

}  // namespace

SKYREND_SCREEN_CASE(rewards, "reward-diamonds", [] { return PanelFactory::CreateDiamondRewardedPanel(50) != nullptr; });
SKYREND_SCREEN_CASE(rewards, "reveal-waiting", QueueReveal, 0.7, EndReveals);
// The wave after the player's tap, once its opening has played, its rewards shown.
SKYREND_SCREEN_CASE(rewards, "reveal-shown", [] {
  if (!QueueReveal()) return false;
  TapTheWaveAfterItsOpening();
  return true;
}, 2.5, EndReveals);
// An item of equipment won, its rarity over its level and name.
SKYREND_SCREEN_CASE(rewards, "reveal-equipment", [] {
  const EquipmentRewardItem hat{"Hat_Mage", 3, false, "Lv. 2"};
  if (!QueueWave({std::make_shared<EquipmentRewardAnimationInfo>(hat, RewardAnimationInfo::Action{})})) {
    return false;
  }
  TapTheWaveAfterItsOpening();
  return true;
}, 2.5, EndReveals);
// Pet levels won: the pet's picture cut to a circle inside its border.
SKYREND_SCREEN_CASE(rewards, "reveal-pet-levels", [] {
  if (!QueueWave({std::make_shared<PetRewardAnimationInfo>("Pet3", 2, true, false, nullptr)})) {
    return false;
  }
  TapTheWaveAfterItsOpening();
  return true;
}, 2.5, EndReveals);
