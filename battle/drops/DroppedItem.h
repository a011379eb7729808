#pragma once
// A pooled pickup: an amount on its way to a counter. Dropped onto the battlefield it bounces,
// rests and is collected by a tap, a swipe or by itself two to three seconds later; spawned
// straight into flight it skips the ground. Collected, it flies along a random curved path to
// its counter and returns to its pool on arrival, where the queue's recycle handler credits what
// it carries. Any return to the pool (arrival, collecting everything, reuse by a full pool)
// stops a running flight, so an item is settled once.
#include <string>

#include "battle/drops/EaseCurve.h"
#include "battle/input/TouchTypes.h"
#include "foundation/Recyclable.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenService.h"

class DroppedItemQueue;
class TouchableButton;

enum class DroppedItemType {
  bigCoin = 0,
  coin = 1,
  relic = 2,
  diamond = 3,
  equipment = 4,
  holidayCurrency = 5,
  seasonalRelics = 6,
  gorakSouls = 7
};

class DroppedItem : public Recyclable {
 public:
  enum class FlyingCurve { Explode = 0, Magical = 1, Custom = 2 };

  static constexpr float MIN_DROP_X = -7.5f;
  static constexpr float MAX_DROP_X = 7.5f;
  static constexpr float MIN_DROP_Y = 20;
  static constexpr float MAX_DROP_Y = 30;
  static constexpr float AUTO_COLLECT_TIME = 2;
  static constexpr float GRAVITY = -100;
  static constexpr float GROUND_OFFSET = -1.26f;
  static constexpr float SMALL_COIN_OFFSET = -0.02f;
  static constexpr float BIG_COIN_OFFSET = 0.17f;

  static const EaseCurve& explodeCurve();
  static const EaseCurve& magicalCurve();

  ZVDouble value;
  DroppedItemType droppedItemType = DroppedItemType::coin;
  DroppedItemQueue* droppedItemQueue = nullptr;
  platform::Transform* thisTransform = nullptr;
  bool wasDroppedIn = false;
  bool isFlying = false;
  FlyingCurve flightEase = FlyingCurve::Explode;
  // The ease in use; with Custom, the template's own curve.
  EaseCurve customCurve;
  const EaseCurve* a = nullptr;
  platform::Vector3 destination, start, p1, p2;
  std::string spawnSound, bounceSound, arriveSound;
  float sfxVolume = 1;
  float launchAngle = 180;
  float p1curveIntensity = 7;
  float p2curveIntensity = 5;
  float minTimeToMove = 1.84f;
  float maxTimeToMove = 2;
  bool onGround = false;
  float bounceCount = 0;
  float MAX_BOUNCE_COUNT = 2;
  float GroundY = GROUND_OFFSET;
  float autoCollectTimer = AUTO_COLLECT_TIME;
  platform::Vector3 velocity;
  TouchableButton* touchableButton = nullptr;
  platform::Vector3 touchableFlyToPos;

  virtual void Init(const ZVDouble& amount, platform::Vector3 spawnPos, platform::Vector3 flyToPos,
                    DroppedItemType type, DroppedItemQueue* queue);
  void InitAndDrop(const ZVDouble& amount, const platform::Vector3& spawnPos,
                   const platform::Vector3& flyToPos, DroppedItemType type,
                   DroppedItemQueue* queue);
  void InitAndFly(const ZVDouble& amount, const platform::Vector3& spawnPos,
                  const platform::Vector3& flyToPos, DroppedItemType type, DroppedItemQueue* queue);
  void Collect();
  virtual void Fly(const platform::Vector3& from, const platform::Vector3& target, bool forceFly);
  virtual void OnFlyCompletedAction();
  bool IsOnGround() const { return onGround; }
  void PlaySpawnSound();
  void TouchHandler(int touchIndex, TouchType type, const platform::Vector3& position);
  // Stops any flight first: a flight that outlived its item's return would settle it twice.
  void Recycle() override;
  // One frame of the bounce physics and the auto-collect timer; Update runs it. True when the
  // item lay still on the ground this frame (only its timer ran).
  bool Step(float deltaTime);
  // Whether its pool counts its auto-collect timer down while it lies still.
  bool IsResting() const { return restSlot_ >= 0; }
  // The flight's time left, for tests: 0 when not flying.
  float flightDuration() const { return flightDuration_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class DroppedItemQueue;
  void FlightStep(float t);
  // Back into the update pass, out of its pool's count of resting items (with its timer).
  void StopResting();
  void PlaySound(const std::string& sound, float volume);

  platform::TweenId flight_ = 0;
  float flightDuration_ = 0;
  float startRotation_ = 0;
  float endRotation_ = 0;
  // Its place in its pool's list of resting items, -1 when it is not resting; collectDue_ when
  // the pool found its timer run out this frame and woke it to collect in its own turn.
  int restSlot_ = -1;
  bool collectDue_ = false;
};
