#pragma once
// A button that pays its reward after a rewarded video. A press while it is not collectible
// confirms the clock with the server, then shows the loaded ad or loads one and shows it once
// loaded; a watched video (or a placement whose video may be skipped) makes it collectible, and
// its next press collects. Two fail-safes keep the player from waiting forever: a load that takes
// too long is given up, and a shown ad that never answers counts as watched. The ad service is
// reached through AdsHooks.
#include <functional>
#include <limits>
#include <string>

#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/AdsPlacement.h"

class RichTextLabel;

class RewardedVideoButton : public platform::Component {
 public:
  using Action = std::function<void()>;
  enum class ePlaybackIcon {
    NONE = 0,
    PLAYBACK_ORANGE = 1,
    PLAYBACK_BLUE = 2,
    PLAYBACK_GREEN = 3,
    PLAYBACK_GRAY = 4
  };
  static constexpr double kNotArmed = std::numeric_limits<double>::infinity();

  // Optional parts of the template.
  platform::Handle<RichTextLabel> text;
  platform::Handle<RichTextLabel> rewardAmountTMP;
  platform::Handle<platform::GameObject> enabledButtonBG, disabledButtonBG, disabledOverlay;
  ePlaybackIcon playbackIcon = ePlaybackIcon::PLAYBACK_BLUE;

  platform::Event<> OnMadeCollectible;
  platform::Event<> OnCollect;
  platform::Event<> OnTimeoutOpenFail;
  platform::Event<> OnTimeoutLoadFail;
  platform::Event<> OnButtonClicked;
  // Fired on every press, before the press's own action.
  platform::Event<> DatawarehouseButtonPressedUpdate;

  // Replaces the two handlers (either may be empty).
  void Init(AdsPlacement placement, Action onMadeCollectible, Action onCollect);
  bool IsCollectible() const { return isCollectible_; }
  void SetIsCollectible(bool collectible);
  bool ShowDisabled() const { return showDisabled_; }
  void SetShowDisabled(bool disabled);
  void SetCustomCollectTextKey(std::string key) { customCollectTextKey_ = std::move(key); }
  void SetCustomWatchTextKey(std::string key) { customWatchTextKey_ = std::move(key); }
  void SetRewardAmountText(std::string amount);
  void RefreshButton();
  AdsPlacement placement() const { return placement_; }
  // A press waits for the clock, a load or the ad.
  bool isWaitingForVideo() const { return confirming_ || showVideoWhenDoneLoading_ || watching_; }
  bool hasBeenClicked() const { return hasBeenClicked_; }
  // The game clock's time of the last press; the smallest date-time before any.
  DateTime VideoClickTimestampUTC = DateTime::MinValue;
  int screenBlockerID() const { return screenBlockerID_; }
  // Deadlines on the engine's unscaled clock, in seconds; kNotArmed when off.
  double videoOpenedFailSafeTime() const { return openFailSafe_; }
  double videoLoadingFailSafeTime() const { return loadFailSafe_; }
  // The label the button would show.
  std::string LabelText() const;
  // What a press does (the button's own click calls it).
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnTimeConfirmed();
  void OnTimeNotConfirmed();
  void ShowAd();
  void MakeCollectible();
  void ReleaseBlock();
  void OnWatched(bool watched);

  AdsPlacement placement_ = AdsPlacement::None;
  bool isCollectible_ = false;
  bool showDisabled_ = false;
  bool hasBeenClicked_ = false;
  bool confirming_ = false;
  bool showVideoWhenDoneLoading_ = false;
  bool watching_ = false;
  bool canReceiveAdRewardsOnFail_ = false;
  // Each press pays at most once, whichever of reward, failure or fail-safe comes first.
  bool paidThisPress_ = false;
  int press_ = 0;
  int screenBlockerID_ = -1;
  double openFailSafe_ = kNotArmed;
  double loadFailSafe_ = kNotArmed;
  std::string rewardAmountText_, customCollectTextKey_, customWatchTextKey_;
  Action onMadeCollectible_, onCollect_;
  platform::Connection click_, loaded_, failed_, closed_, rewarded_;
};
