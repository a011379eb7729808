#pragma once
// Plays the reveal screens one at a time, in the order their lists were queued. Other parts of
// the game hold back their own panels and tutorials while a screen is on show. A skip-all ends
// the screen on show and every one still waiting: none of them is shown, but each runs its
// records' and its caller's end actions, so nothing granted is left uncredited.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "rewards/RewardAnimationInfo.h"

namespace platform {
class GameObject;
}
class MultiAnimationScreen;

class RewardAnimationController : public Singleton<RewardAnimationController> {
 public:
  using Action = std::function<void()>;

  RewardAnimationController();

  // The parent of the screens; the HUD when unset.
  platform::Handle<platform::GameObject> HUD_GO;
  std::string screenTemplate = "Prefabs/MultiAnimationScreen";

  platform::Event<> RewardAnimationStartedDelegate;
  platform::Event<> RewardAnimationEndedDelegate;

  std::deque<platform::Handle<MultiAnimationScreen>> animationsToPlay;
  platform::Handle<MultiAnimationScreen> currentAnimationPlaying;
  bool SkipCurrentAnimation = false;
  bool HideDarkScreenBGFlag = false;

  // False when nothing was queued (a bad list or count, logged; the end action does not run).
  bool QueueMultiRewardAnimation(const RewardAnimationInfoList* list, Action endAnimationAction,
                                 int numberOfRewardsPerScreen, const std::string& rewardMessage);
  bool QueueMultiRewardAnimation(RewardAnimationInfoPtr record, Action endAnimationAction,
                                 const std::string& rewardMessage);
  bool QueueMultiRewardAnimation(RewardAnimationType type, const std::string& name,
                                 const std::string& imageName, Action psEndedAction,
                                 int rewardValue, Action endAnimationAction,
                                 const std::string& rewardMessage);

  bool IsPlayingAnimation() const;
  void PlayNextAnimation();
  void ApplyModFlagsToMultiAnimationScreen(MultiAnimationScreen* screen);

 protected:
  void OnDestroy() override;

 private:
  std::vector<SlotFill> hookFills_;
};
