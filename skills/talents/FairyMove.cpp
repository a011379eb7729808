/*
 * Flies a fairy in timed, eased crossings and turns a tap, a swipe or a lapse into its departure.
 * InitAndFlyInFairy starts the first crossing; Update moves the position and starts the next one
 * on arrival, and LateUpdate then carries the position over to the transform and the figure. A
 * lapse only sets timeExpired, which sends the fairy off when it next starts a crossing, while a
 * tap stops it where it is and shrinks it away. Both ways end in RecycleObject, which hides the
 * fairy and marks it as pooled after a delay.
 */
#include "skills/talents/FairyMove.h"

#include <cmath>
#include <numbers>

#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "battle/specials/QTEController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/talents/TalentHooks.h"

namespace {
// One name for two waits, of which one at most is scheduled, so a single CancelInvoke stops
// either.
constexpr const char* kWait = "ExpiryOrAutoTap";
constexpr const char* kRecycle = "Recycle";
constexpr const char* kExit = "ExitClip";
constexpr float kExitClipSeconds = 0.5f;

float Spread(float low, float high) { return low + (high - low) * TalentUniform01(); }
}  // namespace

void FairyMove::Awake() {
  if (fairyButton) {
    // The press-down taps: a fairy flies on, so waiting for the finger to lift would miss it.
    fairyButton->triggerType = TouchType::Began;
    connections_.push_back(fairyButton->OnClick.Connect([this] { FairyTappedHandler(); }));
  }
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(touch->SwipeAttackedDelegate.Connect(
        [this](const platform::Vector3& p) { SwipeAttackedHandler(p); }));
  }
  OnFairyInstantiated();
  angularOffset = Spread(-3.14f, 3.14f);
  LateUpdate();
}

void FairyMove::OnDestroy() {
  connections_.clear();
}

void FairyMove::LateUpdate() {
  transform()->SetPosition(position);
  if (fairyBoxCollider) fairyBoxCollider->SetEnabled(canClick_);
  if (fairySprite == nullptr) return;
  const bool shown = !inPool && figureShown_;
  if (fairySprite->activeSelf() != shown) fairySprite->SetActive(shown);
  if (!shown) return;
  float scale = 1;
  if (exitTime_ >= 0) {
    // The exit: the fairy shrinks away upwards.
    exitTime_ += platform::Time::deltaTime();
    // Half-way through, at 0.25 seconds, the figure has half its size and has risen by 0.5. This
    // clock runs only for a shown figure; the recycling is timed by its own Invoke.
    const float t = std::min(1.0f, exitTime_ / kExitClipSeconds);
    scale = 1 - t;
    fairySprite->transform()->SetLocalPosition({0, BobbingY(platform::Time::time()) + t, 0});
  } else {
    fairySprite->transform()->SetLocalPosition({0, BobbingY(platform::Time::time()), 0});
  }
  fairySprite->transform()->SetLocalScale({scale, scale, 1});
  // The figure looks where it flies.
  if (fairyLook) fairyLook->flipX = moving_ ? to_.x < from_.x : !isFairyOnLeftSide;
}

float FairyMove::BobbingY(float time) const {
  return oscillationAmplitude * std::sin(time * oscillationRate + angularOffset) +
         ServerVarsModel::fairyFlyVerticalOffset;
}

// True gives the crossing point at x = -4.5, false the one at 4.5, with a height between 4.4 and
// 6.
platform::Vector3 FairyMove::GetMovementPosition(bool isRightPosition) {
  movementPosition = {isRightPosition ? -kCrossingX : kCrossingX, 5 + Spread(-0.6f, 1.0f),
                      position.z};
  return movementPosition;
}

// Only the side and the depth of start count: with x = -2 the fairy enters at -6 and first crosses
// to 4.5.
void FairyMove::InitAndFlyInFairy(const platform::Vector3& start) {
  inPool = false;
  position = start;
  fairyState = FairyState::Hovering;
  timeExpired = false;
  isFairyOnLeftSide = position.x < 0;
  figureShown_ = true;
  exitTime_ = -1;
  platform::Vector3 entry = GetMovementPosition(isFairyOnLeftSide);
  entry.x = isFairyOnLeftSide ? -kCrossingX - kEnterOffset : kCrossingX + kEnterOffset;
  position = entry;
  canClick_ = true;
  DoMovementIteration(!isFairyOnLeftSide);
  OnFairyInit();
  OnFairyRotate(!isFairyOnLeftSide);
  CancelInvoke(kWait);
  if (IsAutoTapEnabled()) {
    Invoke(kWait, ServerVarsModel::autoCollectTwilightFairyDuration, [this] { FairyTappedHandler(); });
  } else {
    // Without the quick-time events there is no lapse time: the fairy waits for its tap.
    QTEController* qte = QTEController::instance();
    if (qte == nullptr) return;
    Invoke(kWait, qte->GetExpirationDuration(QTEType::Fairy), [this] {
      // A tapped fairy may still be shrinking when this wait fires; it must not count as expired.
      if (fairyState == FairyState::FlyingAway) return;
      timeExpired = true;
      OnFairyExpired();
    });
  }
}

void FairyMove::DoMovementIteration(bool isForward) {
  if (inPool || fairyState != FairyState::Hovering) return;
  isFairyOnLeftSide = position.x < 0;
  OnFairyRotate(isForward);
  const platform::Vector3 target = GetMovementPosition(isForward);
  forward_ = isForward;
  MoveTo(target, 6 + Spread(-1, 1), false);
  TryQteExpiredFlyAway(target.x);
}

void FairyMove::TryQteExpiredFlyAway(float targetX) {
  if (!timeExpired) return;
  fairyState = FairyState::FlyingAway;
  platform::Vector3 target = GetMovementPosition(targetX <= 0);
  target.x = targetX > 0 ? kCrossingX + kLeaveOffset : -kCrossingX - kLeaveOffset;
  MoveTo(target, 6 + Spread(-1, 1), true);
}

void FairyMove::MoveTo(const platform::Vector3& target, float seconds, bool recycleOnArrival) {
  from_ = position;
  to_ = target;
  moveTime_ = 0;
  moveDuration_ = seconds > 0 ? seconds : 0.01f;
  moving_ = true;
  recycleOnArrival_ = recycleOnArrival;
}

void FairyMove::Update() {
  if (!moving_) return;
  moveTime_ += platform::Time::deltaTime();
  const float p = std::min(1.0f, moveTime_ / moveDuration_);
  const float eased = -(std::cos(std::numbers::pi_v<float> * p) - 1) / 2;  // in-out sine
  position = {from_.x + (to_.x - from_.x) * eased, from_.y + (to_.y - from_.y) * eased, to_.z};
  if (p < 1) return;
  // Cleared before the next crossing starts, because MoveTo sets it again.
  moving_ = false;
  if (recycleOnArrival_) return RecycleObject();
  if (fairyState == FairyState::Hovering) DoMovementIteration(!forward_);
}

void FairyMove::FairyTappedHandler() {
  if (!canClick_) return;
  if (PlayerControllerHooks::Get().isChallengeMode()) {
    if (QTEController* qte = QTEController::instance()) qte->HandleQTEFinished(QTEType::Fairy);
  }
  PlaySkillSound("FairyTap");
  PlaySkillSound("FairyTap2");
  ActivateFairy();
  OnFairyTapped();
}

// Compares squared distances: 1.4 away gives 1.96 and hits, 1.5 gives 2.25 and misses. The
// position leaves out the bobbing, which moves only the figure.
void FairyMove::SwipeAttackedHandler(const platform::Vector3& swipe) {
  const float dx = swipe.x - position.x, dy = swipe.y - position.y;
  if (canClick_ && dx * dx + dy * dy < kSwipeRadiusSquared) FairyTappedHandler();
}

// canClick_ goes off before the hooks run, so a second tap, swipe or automatic tap is ignored. By
// OnFairyActivated the state is already FlyingAway, since the exit sets it.
void FairyMove::ActivateFairy() {
  if (!canClick_) return;
  canClick_ = false;
  fairyState = FairyState::DroppingChest;
  moving_ = false;
  DoTappedFairyExit();
  OnFairyActivated();
}

void FairyMove::DoTappedFairyExit() {
  if (fairyState == FairyState::FlyingAway) return;
  fairyState = FairyState::FlyingAway;
  moving_ = false;
  exitTime_ = 0;
  Invoke(kExit, kExitClipSeconds, [this] { RecycleObject(); });
}

// The figure vanishes at once, but inPool follows only after the derived class's delay, so the
// fairy is not free to be taken before that.
void FairyMove::RecycleObject() {
  figureShown_ = false;
  exitTime_ = -1;
  CancelInvoke(kWait);
  OnFairyRecycled();
  Invoke(kRecycle, GetDelayBeforeRecycle(), [this] { inPool = true; });
}

void FairyMove::ReturnToPool() {
  // Without a name this drops every pending call, a tapped exit and a recycling included.
  CancelInvoke();
  canClick_ = false;
  moving_ = false;
  figureShown_ = false;
  exitTime_ = -1;
  inPool = true;
}
