#pragma once
// A fairy flying back and forth across the top of the battlefield until it is tapped, swiped,
// tapped automatically or its time runs out; then it leaves and goes back to its pool. What a
// tap means is up to the derived class's hooks. Main thread only.
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class TouchableButton;
namespace platform {
class Collider2D;
class GameObject;
class Sprite;
}  // namespace platform

#define FAIRY_STATE_MEMBERS(X) X(Hovering, 0) X(DroppingChest, 1) X(ChestOnGround, 2) X(FlyingAway, 3)
ZV_ENUM(FairyState, FAIRY_STATE_MEMBERS)

class FairyMove : public platform::Component {
 public:
  static constexpr float kCrossingX = 4.5f;
  static constexpr float kEnterOffset = 1.5f;
  static constexpr float kLeaveOffset = 3.0f;
  static constexpr float kSwipeRadiusSquared = 2.0f;

  FairyState fairyState = FairyState::Hovering;
  bool timeExpired = false;
  bool isFairyOnLeftSide = false;
  float oscillationAmplitude = 0.4f, oscillationRate = 3.0f, angularOffset = 0;
  platform::Vector3 position;          // on the battlefield view
  platform::Vector3 movementPosition;  // the last crossing target
  bool inPool = true;                  // back in its pool, free to be taken again

  // The figure (bobbing, turned to its heading), the button whose press-down taps it and its
  // collider, switched on while the fairy can be tapped. A fairy without them still flies.
  platform::GameObject* fairySprite = nullptr;
  platform::Sprite* fairyLook = nullptr;
  TouchableButton* fairyButton = nullptr;
  platform::Collider2D* fairyBoxCollider = nullptr;

  bool CanClickFairy() const { return canClick_; }
  bool IsColliderOn() const { return canClick_; }
  // The bobbing offset of the figure at a time.
  float BobbingY(float time) const;

  void InitAndFlyInFairy(const platform::Vector3& start);
  void ActivateFairy();
  void FairyTappedHandler();
  void SwipeAttackedHandler(const platform::Vector3& swipe);
  // Back to the pool at once, out of play: nothing pending, nothing to tap.
  void ReturnToPool();

 protected:
  virtual void OnFairyInstantiated() = 0;
  virtual void OnFairyInit() = 0;
  virtual void OnFairyRecycled() = 0;
  virtual void OnFairyExpired() = 0;
  virtual void OnFairyTapped() = 0;
  virtual void OnFairyActivated() = 0;
  virtual void OnFairyRotate(bool isReverse) = 0;
  virtual float GetDelayBeforeRecycle() const = 0;
  virtual bool IsAutoTapEnabled() const { return false; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  platform::Vector3 GetMovementPosition(bool isRightPosition);
  void DoMovementIteration(bool isForward);
  void TryQteExpiredFlyAway(float targetX);
  void DoTappedFairyExit();
  void RecycleObject();
  void MoveTo(const platform::Vector3& target, float seconds, bool recycleOnArrival);

  platform::Vector3 from_, to_;
  float moveTime_ = 0, moveDuration_ = 0;
  bool moving_ = false, recycleOnArrival_ = false, forward_ = false, canClick_ = false;
  bool figureShown_ = false;
  float exitTime_ = -1;
  std::vector<platform::Connection> connections_;
};
