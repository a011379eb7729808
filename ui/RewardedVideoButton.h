#pragma once
// A button that pays its reward after a rewarded video. A click while it is not collectible
// plays the video; a watched video (or a placement whose video may be skipped) makes it
// collectible, and its next click collects. The ad service is reached through AdsHooks.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/AdsPlacement.h"

class RewardedVideoButton : public platform::Component {
 public:
  using Action = std::function<void()>;

  // Fired on every click, before the click's own action.
  platform::Event<> DatawarehouseButtonPressedUpdate;

  void Init(AdsPlacement placement, Action onMadeCollectible, Action onCollect);
  bool IsCollectible() const { return isCollectible_; }
  void SetIsCollectible(bool collectible) { isCollectible_ = collectible; }
  AdsPlacement placement() const { return placement_; }
  bool isWaitingForVideo() const { return waiting_; }
  // What a click does (the button's own click calls it).
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  AdsPlacement placement_ = AdsPlacement::None;
  bool isCollectible_ = false;
  bool waiting_ = false;
  Action onMadeCollectible_, onCollect_;
  platform::Connection click_;
};
