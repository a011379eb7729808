/*
 * Turns lists of reward records into reveal screens and plays them one after another. The
 * constructor fills hook slots through which other systems ask for reveals or wait for them; the
 * requests end in the list overload of QueueMultiRewardAnimation, which builds an inactive screen
 * and either starts it or puts it in animationsToPlay. When the screen on show ends, its event
 * calls PlayNextAnimation, which starts the next one or, with none left or on a skip-all,
 * announces the end. A request that returns false has run no end action, so the hooks that carry a
 * grant finish it themselves.
 */
#include "rewards/ui/RewardAnimationController.h"

#include "battle/monsters/TutorialBossHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "heroes/HelperHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "ui/HudLayout.h"
#include "ui/PanelDeferral.h"
#include "ui/PanelModel.h"
#include "ui/ZVToolTransform.h"

// Fills the grant pipeline's reveal slot from its constructor and makes its screens under the HUD,
// so it only needs the HUD's layout hook, which the HUD fills long before any grant. The artifact
// tab comes before it (declared there).
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("Hud"), RewardAnimationController);

namespace {
constexpr const char* kLog = "rewards";
}

// The handlers look up instance() when they are called instead of capturing this, so a call made
// while no controller exists takes the fallback path and does not touch a dead object.
RewardAnimationController::RewardAnimationController() {
  hookFills_.push_back(FillSlot(
      &RewardHooks::queueMultiRewardAnimation,
      [](RewardHooks::Records records, const std::string& message, std::function<void()> onEnd) {
        RewardAnimationController* controller = instance();
        // The records go in by pointer and onEnd by copy, so both are still intact for the
        // fallback when nothing is queued.
        if (!controller || !controller->QueueMultiRewardAnimation(
                               &records, onEnd, MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN,
                               message)) {
          // Nothing will be shown: the grant still finishes.
          for (const RewardAnimationInfoPtr& r : records) {
            if (r) r->OnPSEnded();
          }
          if (onEnd) onEnd();
        }
      }));
  // A collected hero weapon is revealed, and counted once its effect has ended.
  hookFills_.push_back(FillSlot(
      &HelperHooks::queueWeaponRewardAnimation,
      [](const std::string& heroName, std::function<void()> collected) {
        RewardAnimationController* controller = instance();
        if (!controller ||
            !controller->QueueMultiRewardAnimation(
                RewardAnimationType::HelperWeapon,
                LocalizationModel::GetLocalizedString("HELPER_MASTERY_" + heroName), heroName,
                collected, 2, nullptr, "")) {
          // Without a reveal the weapon is counted at once; otherwise this action belongs to the
          // record and waits for its effect.
          collected();
        }
      }));
  // The pet introduction's boss gives the first pet; its sequence goes on once the pet's effect
  // has played.
  hookFills_.push_back(
      FillSlot(&TutorialBossHooks::showTutorialPetReward, [](std::function<void()> onShown) {
        RewardAnimationController* controller = instance();
        // The record is made before the controller is checked, because the fallback needs it:
        // ending the record is what lets the boss's sequence go on when there is no reveal.
        RewardAnimationInfoList records{
            std::make_shared<PetRewardAnimationInfo>("Pet1", 1, true, true, onShown)};
        if (!controller || !controller->QueueMultiRewardAnimation(
                               &records, nullptr,
                               MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN, "")) {
          records[0]->OnPSEnded();
        }
      }));
  // The skill points the player collects from the server are revealed here.
  hookFills_.push_back(FillSlot(&PlayerHooks::queueSkillPointReward, [](int gained) {
    // A gain of zero or less shows nothing. Both end actions are null, so nothing waits for this
    // reveal.
    if (RewardAnimationController* controller = instance(); controller && gained > 0) {
      controller->QueueMultiRewardAnimation(
          std::make_shared<SkillPointRewardAnimationInfo>(gained, nullptr), nullptr, "");
    }
  }));
  // Panels that wait for the reveals open once none is on show.
  hookFills_.push_back(FillSlot(&PanelDeferral::isPlayingRewardAnimation, [] {
    RewardAnimationController* controller = instance();
    return controller != nullptr && controller->IsPlayingAnimation();
  }));
  hookFills_.push_back(FillSlot(&PanelDeferral::connectRewardAnimationEnded,
                                [](std::function<void()> handler) {
                                  RewardAnimationController* controller = instance();
                                  // With no controller the caller gets an empty connection and its
                                  // handler is not called; isPlayingRewardAnimation answers false
                                  // in that case, so there is nothing to wait for.
                                  if (!controller) return platform::Connection{};
                                  return controller->RewardAnimationEndedDelegate.Connect(
                                      std::move(handler));
                                }));
}

void RewardAnimationController::OnDestroy() {
  hookFills_.clear();
}

// The checks run before anything is built, and a bad template is cleaned up before the start
// event, so a false return leaves neither a screen nor an unmatched start behind.
bool RewardAnimationController::QueueMultiRewardAnimation(const RewardAnimationInfoList* list,
                                                          Action endAnimationAction,
                                                          int perScreen,
                                                          const std::string& rewardMessage) {
  if (list == nullptr) {
    platform::LogError(kLog, "RewardAnimationInfoList is null");
    return false;
  }
  if (list->empty()) {
    platform::LogError(kLog, "RewardAnimationInfoList is empty");
    return false;
  }
  if (perScreen < 1 || perScreen > MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN) {
    platform::LogError(
        kLog, "numberOfRewardsPerScreen must be in between 1 and " +
                  std::to_string(MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN) +
                  " inclusive, numberOfRewardsPerScreen was " + std::to_string(perScreen));
    return false;
  }
  platform::GameObject* parent = HUD_GO.Get() ? HUD_GO.Get() : HudLayout::Get().hud();
  platform::GameObject* root = platform::Templates::Instantiate(screenTemplate, parent);
  MultiAnimationScreen* screen = root ? root->GetComponent<MultiAnimationScreen>() : nullptr;
  if (!screen) {
    platform::LogError(kLog, "The reveal screen template " + screenTemplate + " is missing");
    // The template was made but lacks the screen component, so the useless copy must not stay
    // under the HUD.
    if (root) platform::GameObject::Destroy(root);
    return false;
  }
  // Fires when a list is queued, even if its screen has to wait, while the end event fires when
  // the queue has run dry. Three lists queued together give three starts and one end, so listeners
  // must not pair them by counting.
  RewardAnimationStartedDelegate.Invoke();
  // Ten less than the current panel's z: with a panel at -20 the screen sits at -30.
  root->transform()->SetLocalPosition({0, 0, PanelModel::GetCurrentPanelZ() - 10});
  if (parent) ZVTool::SetLayerRecursively(root, parent->layer());
  screen->AddRewardAnimation(list, std::move(endAnimationAction), perScreen);
  // The end handler keeps a handle, not the raw pointer, because the screen may be destroyed
  // before the handler runs.
  platform::Handle<MultiAnimationScreen> handle(screen);
  screen->animationEndedDelegate.ConnectForever([handle] {
    // A screen that ends is the one on show; a stale end is ignored.
    RewardAnimationController* controller = instance();
    if (controller && controller->currentAnimationPlaying.Get() == handle.Get()) {
      controller->PlayNextAnimation();
    }
  });
  ApplyModFlagsToMultiAnimationScreen(screen);
  if (!rewardMessage.empty()) screen->AddRewardMessage(rewardMessage);
  root->SetActive(false);
  if (IsPlayingAnimation()) {
    animationsToPlay.push_back(handle);
  } else {
    // Set before DoAnimation: a screen that ended during that call would otherwise look stale to
    // the end handler, and the queue would not move on.
    currentAnimationPlaying = handle;
    screen->DoAnimation();
  }
  return true;
}

bool RewardAnimationController::QueueMultiRewardAnimation(RewardAnimationInfoPtr record,
                                                          Action endAnimationAction,
                                                          const std::string& rewardMessage) {
  if (!record) {
    platform::LogError(kLog, "RewardAnimationInfo is null");
    return false;
  }
  RewardAnimationInfoList list{std::move(record)};
  return QueueMultiRewardAnimation(&list, std::move(endAnimationAction),
                                   MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN,
                                   rewardMessage);
}

// Two end actions with different owners: psEndedAction goes into the record, endAnimationAction to
// the screen that shows it.
bool RewardAnimationController::QueueMultiRewardAnimation(
    RewardAnimationType type, const std::string& name, const std::string& imageName,
    Action psEndedAction, int rewardValue, Action endAnimationAction,
    const std::string& rewardMessage) {
  return QueueMultiRewardAnimation(
      std::make_shared<RewardAnimationInfo>(type, name, imageName, std::move(psEndedAction),
                                            rewardValue),
      std::move(endAnimationAction), rewardMessage);
}

bool RewardAnimationController::IsPlayingAnimation() const {
  return currentAnimationPlaying.Get() != nullptr;
}

void RewardAnimationController::PlayNextAnimation() {
  // Cleared first, so IsPlayingAnimation is false for the end event's listeners and a list they
  // queue starts at once.
  currentAnimationPlaying = {};
  if (!SkipCurrentAnimation) {
    while (!animationsToPlay.empty()) {
      platform::Handle<MultiAnimationScreen> next = animationsToPlay.front();
      animationsToPlay.pop_front();
      // A waiting screen may have been destroyed meanwhile; its handle is dropped and the next one
      // tried.
      if (MultiAnimationScreen* screen = next.Get()) {
        currentAnimationPlaying = next;
        screen->DoAnimation();
        return;
      }
    }
  }
  // A skip-all shows none of the waiting screens, but their grants still finish.
  std::deque<platform::Handle<MultiAnimationScreen>> waiting = std::move(animationsToPlay);
  // A moved-from deque has no guaranteed content, so it is emptied explicitly. The loop below
  // walks the local copy, since an end action run by Discard may queue a new list and change the
  // member.
  animationsToPlay.clear();
  for (auto& handle : waiting) {
    if (MultiAnimationScreen* screen = handle.Get()) screen->Discard();
  }
  RewardAnimationEndedDelegate.Invoke();
  // Reset after the event, so listeners can still see that the reveals ended by a skip.
  SkipCurrentAnimation = false;
}

void RewardAnimationController::ApplyModFlagsToMultiAnimationScreen(MultiAnimationScreen* screen) {
  // Applied once, as the screen is queued; changing the flag later does not affect screens already
  // waiting.
  if (screen && HideDarkScreenBGFlag) screen->SetDarkScreenDisplay(false);
}
