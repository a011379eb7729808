#include "ui/RewardedVideoButton.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "ui/AdsHooks.h"

void RewardedVideoButton::Awake() {
  if (auto* button = gameObject()->GetComponent<platform::Button>()) {
    click_ = button->onClick.Connect([this] { Click(); });
  }
}

void RewardedVideoButton::OnDestroy() {
  click_.Disconnect();
}

void RewardedVideoButton::Init(AdsPlacement placement, Action onMadeCollectible, Action onCollect) {
  placement_ = placement;
  onMadeCollectible_ = std::move(onMadeCollectible);
  onCollect_ = std::move(onCollect);
  isCollectible_ = AdsHooks::Get().canSkipPlacement(placement);
  if (!isCollectible_) AdsHooks::Get().loadVideo(placement);
}

void RewardedVideoButton::Click() {
  DatawarehouseButtonPressedUpdate.Invoke();
  if (isCollectible_) {
    if (onCollect_) onCollect_();
    return;
  }
  // One video at a time: a second click while one plays does nothing.
  if (waiting_) return;
  waiting_ = true;
  platform::Handle<RewardedVideoButton> self(this);
  AdsHooks::Get().showVideo(placement_, [self](bool watched) {
    RewardedVideoButton* button = self.Get();
    if (button == nullptr) return;
    button->waiting_ = false;
    if (!watched) {
      platform::LogInfo(
          "ads", "no video watched for " + std::string(EnumName(button->placement_)));
      return;
    }
    button->isCollectible_ = true;
    if (button->onMadeCollectible_) button->onMadeCollectible_();
  });
}
