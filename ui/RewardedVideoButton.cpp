/*
 * Runs a press from click to reward as a small state machine. Click opens a press and has the
 * clock confirmed, then the ad is shown at once or after a load. The answer, a display failure or
 * the open fail-safe in Update may end it by making the button collectible, and they all go
 * through MakeCollectible, which pays once per press. The press number press_ lets late callbacks
 * of an earlier press be told apart and dropped.
 */
#include "ui/RewardedVideoButton.h"

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/AdsHooks.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"

namespace {

double Now() {
  return platform::Time::unscaledTimeAsDouble();
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
  if (platform::GameObject* go = object.Get()) go->SetActive(active);
}

std::string IconText(RewardedVideoButton::ePlaybackIcon icon) {
  using Icon = RewardedVideoButton::ePlaybackIcon;
  switch (icon) {
    case Icon::NONE: return "";
    case Icon::PLAYBACK_ORANGE: return "<sprite name=video_orange> ";
    case Icon::PLAYBACK_GREEN: return "<sprite name=video_green> ";
    case Icon::PLAYBACK_GRAY: return "<sprite name=video_gray> ";
    // PLAYBACK_BLUE lands here, as does a value outside the enum.
    default: return "<sprite name=video> ";
  }
}

}  // namespace

void RewardedVideoButton::Awake() {
  if (auto* button = gameObject()->GetComponent<platform::Button>()) {
    click_ = button->onClick.Connect([this] { Click(); });
  }
  const AdsHooks& ads = AdsHooks::Get();
  // The event names no placement, so the flag alone tells whether this button is waiting for a
  // load. It is cleared before ShowAd so that a further load event does not show a second ad.
  loaded_ = ads.connectVideoLoaded([this] {
    if (!showVideoWhenDoneLoading_) return;
    loadFailSafe_ = kNotArmed;
    showVideoWhenDoneLoading_ = false;
    ShowAd();
  });
  failed_ = ads.connectVideoFailed([this](AdsPlacement placement, const std::string& error) {
    if (placement != placement_) return;
    platform::LogWarning(
        "ads", "video of " + std::string(EnumName(placement)) + " failed to display: " + error);
    loadFailSafe_ = kNotArmed;
    // The failure pays for this press; a fail-safe left armed would pay it again.
    openFailSafe_ = kNotArmed;
    watching_ = false;
    ReleaseBlock();
    if (canReceiveAdRewardsOnFail_) MakeCollectible();
  });
  // Closing pays nothing by itself. The answer given to showVideo may still come afterwards and
  // pay, because press_ has not changed.
  closed_ = ads.connectVideoClosed([this](AdsPlacement placement) {
    if (placement != placement_) return;
    openFailSafe_ = kNotArmed;
    watching_ = false;
    ReleaseBlock();
    canReceiveAdRewardsOnFail_ = false;
  });
  RefreshButton();
}

// The connected handlers hold a bare `this`, so they must be cut before the button goes. A screen
// block still held is given back too, since nobody else here knows its id.
void RewardedVideoButton::OnDestroy() {
  click_.Disconnect();
  loaded_.Disconnect();
  failed_.Disconnect();
  closed_.Disconnect();
  rewarded_.Disconnect();
  ReleaseBlock();
}

void RewardedVideoButton::Init(AdsPlacement placement, Action onMadeCollectible, Action onCollect) {
  placement_ = placement;
  onMadeCollectible_ = std::move(onMadeCollectible);
  onCollect_ = std::move(onCollect);
  // A placement that may be skipped is collectible from the start and needs no video loaded.
  isCollectible_ = AdsHooks::Get().canSkipPlacement(placement);
  if (!isCollectible_) AdsHooks::Get().loadVideo(placement);
  RefreshButton();
}

void RewardedVideoButton::SetIsCollectible(bool collectible) {
  isCollectible_ = collectible;
  RefreshButton();
}

void RewardedVideoButton::SetShowDisabled(bool disabled) {
  showDisabled_ = disabled;
  if (auto* button = gameObject()->GetComponent<platform::Button>())
    button->interactable = !disabled;
  RefreshButton();
}

void RewardedVideoButton::SetRewardAmountText(std::string amount) {
  rewardAmountText_ = std::move(amount);
  RefreshButton();
}

std::string RewardedVideoButton::LabelText() const {
  std::string icon;
  const AdsHooks& ads = AdsHooks::Get();
  // The order of the tests sets the precedence: skip icons win over the disabled one, and that
  // over playbackIcon. A skippable Fairy without a season pass gets no icon when enabled, as it is
  // already collectible.
  if (placement_ != AdsPlacement::Fairy && ads.canSkipPlacement(placement_) &&
      (ads.isVIPSkip(placement_) || !ads.isSeasonPassSkip())) {
    icon = "<sprite name=vip> ";
  } else if (ads.isSeasonPassSkip()) {
    icon = "<sprite name=season_pass> ";
  } else if (showDisabled_) {
    icon = "<sprite name=video_gray> ";
  } else if (!isCollectible_) {
    icon = IconText(playbackIcon);
  }
  std::string id = isCollectible_ ? customCollectTextKey_ : customWatchTextKey_;
  if (id.empty()) id = isCollectible_ ? "COLLECT" : "WATCH_VIDEO";
  return icon + LocalizationModel::GetLocalizedString(id) + "!";
}

void RewardedVideoButton::RefreshButton() {
  SetActive(enabledButtonBG, !showDisabled_);
  SetActive(disabledButtonBG, showDisabled_);
  SetActive(disabledOverlay, showDisabled_);
  if (RichTextLabel* label = text.Get()) label->SetText(LabelText());
  if (RichTextLabel* amount = rewardAmountTMP.Get()) amount->SetText(rewardAmountText_);
}

void RewardedVideoButton::Click() {
  if (showDisabled_) return;
  hasBeenClicked_ = true;
  VideoClickTimestampUTC = ZVTime::currentTimeUTC();
  OnButtonClicked.Invoke();
  DatawarehouseButtonPressedUpdate.Invoke();
  // Collecting leaves isCollectible_ set, so later presses collect again until SetIsCollectible or
  // Init changes it.
  if (isCollectible_) {
    OnCollect.Invoke();
    if (onCollect_) onCollect_();
    return;
  }
  // One press at a time: a press while the clock, a load or the ad is awaited does nothing.
  if (isWaitingForVideo()) return;
  // From here on, callbacks that captured an older number are ignored. The block is taken only
  // after the previous one is released, as a single id is kept.
  ++press_;
  paidThisPress_ = false;
  openFailSafe_ = kNotArmed;
  loadFailSafe_ = kNotArmed;
  ReleaseBlock();
  screenBlockerID_ = ScreenBlocker::Add(true, 0.5f);
  ZVTime* clock = ZVTime::instance();
  if (clock == nullptr) {
    // No game clock to confirm (a bare screen): go on as confirmed.
    OnTimeConfirmed();
    return;
  }
  // Set before the call, so that an answer arriving inside it can clear the flag.
  confirming_ = true;
  platform::Handle<RewardedVideoButton> self(this);
  const int press = press_;
  clock->SyncServerTime(
      true,
      [self, press](const DateTime&) {
        RewardedVideoButton* button = self.Get();
        if (button == nullptr || button->press_ != press) return;
        button->confirming_ = false;
        button->OnTimeConfirmed();
      },
      [self, press] {
        RewardedVideoButton* button = self.Get();
        if (button == nullptr || button->press_ != press) return;
        button->confirming_ = false;
        button->OnTimeNotConfirmed();
      });
}

void RewardedVideoButton::OnTimeConfirmed() {
  // From now until the press ends, a display failure pays the reward.
  canReceiveAdRewardsOnFail_ = true;
  if (AdsHooks::Get().isAdLoaded()) {
    openFailSafe_ = Now() + ServerVarsModel::rewardedVideoFailsafeTime;
    platform::LogInfo("ads", "RewardedVideoButton Button Showing Video");
    ShowAd();
    return;
  }
  loadFailSafe_ = Now() + ServerVarsModel::rewardedVideoMaxLoadingTime;
  platform::LogInfo("ads", "RewardedVideoButton Button Loading Video");
  AdsHooks::Get().loadVideo(placement_);
  showVideoWhenDoneLoading_ = true;
}

void RewardedVideoButton::OnTimeNotConfirmed() {
  ReleaseBlock();
  canReceiveAdRewardsOnFail_ = false;
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR", "INTERNET_REQUIRED");
  }
}

void RewardedVideoButton::ShowAd() {
  // Set before showVideo for an ad that answers at once; OnWatched then has the last word.
  watching_ = true;
  platform::Handle<RewardedVideoButton> self(this);
  const int press = press_;
  AdsHooks::Get().showVideo(placement_, [self, press](bool watched) {
    RewardedVideoButton* button = self.Get();
    if (button == nullptr || button->press_ != press) return;
    button->OnWatched(watched);
  });
}

void RewardedVideoButton::OnWatched(bool watched) {
  watching_ = false;
  if (watched) {
    openFailSafe_ = kNotArmed;
    MakeCollectible();
    return;
  }
  // Closed early or refused: back to watch (a display failure has paid already).
  if (!paidThisPress_) {
    platform::LogInfo("ads", "no video watched for " + std::string(EnumName(placement_)));
  }
  openFailSafe_ = kNotArmed;
  ReleaseBlock();
  canReceiveAdRewardsOnFail_ = false;
}

// The block is released even if the press has already paid. For example, the open fail-safe pays
// and a late `true` for the same press stops at paidThisPress_, so the handlers run once.
void RewardedVideoButton::MakeCollectible() {
  ReleaseBlock();
  canReceiveAdRewardsOnFail_ = false;
  if (paidThisPress_) return;
  paidThisPress_ = true;
  isCollectible_ = true;
  RefreshButton();
  OnMadeCollectible.Invoke();
  if (onMadeCollectible_) onMadeCollectible_();
}

// The id is -1 when no block is held, which makes repeated calls harmless.
void RewardedVideoButton::ReleaseBlock() {
  if (screenBlockerID_ < 0) return;
  ScreenBlocker::Remove(screenBlockerID_);
  screenBlockerID_ = -1;
}

void RewardedVideoButton::Update() {
  const double now = Now();
  // A deadline that is off is infinity, so this comparison needs no separate flag.
  if (now >= openFailSafe_) {
    platform::LogInfo("ads", "[RewardedVideoButton] hit videoOpenedFailSafeTime " +
                                 std::to_string(openFailSafe_) + ", setting to collectible");
    openFailSafe_ = kNotArmed;
    watching_ = false;
    MakeCollectible();
    OnTimeoutOpenFail.Invoke();
  }
  if (now >= loadFailSafe_) {
    // Cleared so that a load finishing later does not show an ad the player has stopped waiting
    // for.
    showVideoWhenDoneLoading_ = false;
    loadFailSafe_ = kNotArmed;
    // The wait is over: the screen is given back now, not at the block's own expiry.
    ReleaseBlock();
    OnTimeoutLoadFail.Invoke();
  }
}
