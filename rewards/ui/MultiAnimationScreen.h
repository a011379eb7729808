#pragma once
// The full-screen overlay on which one list of reveal records is shown: it dims the game, lays
// out up to five reveals at a time in fixed patterns, starts them one after the other, forwards
// taps on the dimmed background to them, offers a skip, and when every record has been revealed
// runs its end actions once and removes itself.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "rewards/RewardAnimationInfo.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;
class RewardPS;

// The common base of queued animations.
class BaseAnimation : public platform::Component {
 public:
  platform::Event<> animationEndedDelegate;
  virtual void DoAnimation() = 0;
};

class MultiAnimationScreen : public BaseAnimation {
 public:
  using Action = std::function<void()>;
  using Pattern = std::vector<platform::Vector2>;
  static constexpr int MAX_NUMBER_OF_REWARDS_PER_SCREEN = 5;
  static constexpr const char* kPath = "Prefabs/MultiAnimationScreen";

  platform::Handle<platform::Button> darkScreen;
  platform::Handle<platform::Sprite> darkScreenDisplay;
  platform::Handle<RichTextLabel> rewardMessageText;
  platform::Handle<platform::Button> skipButton;
  platform::Handle<RichTextLabel> skipButtonText;
  // RewardPattern1..5, SingleSpecialRewardPattern, BulkRowRewardPattern1..5.
  std::vector<Pattern> RewardPattern;      // index n - 1
  Pattern SingleSpecialRewardPattern;
  std::vector<Pattern> BulkRowRewardPattern;  // index n - 1

  float secondsBetweenPSSlow = 0.35f;
  float secondsBetweenPSClicked = 0.1f;
  float secondsBetweenDarkScreenClicks = 0.05f;

  std::vector<platform::Handle<RewardPS>> rewardPSSlots;
  std::deque<RewardAnimationInfoPtr> rewardsToDisplay;
  std::vector<RewardAnimationInfoPtr> dequeuedRewards;
  int numAnimationsEnded = 0;
  bool doNextAnimation = false;
  int numberOfRewardsPerScreen = -1;
  bool hasClicked = false;
  bool rewardBeingAddedFlag = false;

  // Returns false (and adds nothing) for a bad list or count; the messages are logged.
  bool AddRewardAnimation(const RewardAnimationInfoList* list, Action entireAnimationEndedAction,
                          int perScreen);
  bool AddRewardAnimation(RewardAnimationInfoPtr record, Action entireAnimationEndedAction);
  bool AddRewardAnimation(RewardAnimationType type, const std::string& name,
                          const std::string& imageName, Action psEndedAction, int rewardValue,
                          Action entireAnimationEndedAction);
  void AddRewardMessage(const std::string& message);
  void SetDarkScreenDisplay(bool show);
  void DoAnimation() override;

  // Ends a screen that will never be shown: every record's end action, then the callers' end
  // actions, then the screen goes. Nothing of it is lost because the player skipped.
  void Discard();
  bool HasEnded() const { return ended_; }

  // The player's taps, as the buttons deliver them.
  void OnDarkScreenClicked();
  void OnSkipClicked();

  // Orders records by priority, then by their kind's first appearance, then rarer first.
  static void SortRecords(std::deque<RewardAnimationInfoPtr>& records);
  static bool IsSpecial(RewardAnimationType type);

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine PlayRoutine();
  platform::Routine ClickRoutine();
  platform::Routine SkipToMustWatchRoutine();
  // Makes the wave's components; the number made (0 on a bad count).
  int CreateWave(int n);
  void OnRewardPSEnded(int slot);
  void EndWave();
  void Finish(bool skipped);
  void RunEndActions();

  std::vector<Action> endActions_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> slotConnections_;
  platform::RoutineHandle skipRoutine_;
  bool ended_ = false;
  bool playing_ = false;
};

// A dimmed full-screen button that raises its event on every tap once it has started.
class RewardScreenScript : public platform::Component {
 public:
  platform::Handle<platform::Button> darkScreen;
  platform::Event<> darkScreenClickedDelegate;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection connection_;
};
