#pragma once
// One ultra dagger: it grows in, bobs in the fan until it is tapped, flicked or swiped, then
// spins along a curve to the monster, counting the targets it passes, and reports its impact.
// A dagger that is dropped shrinks away instead. Its motions are stepped here each frame, so a
// dagger in flight costs no allocation. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

#define DAGGER_STATE_MEMBERS(X) X(READY, 0) X(FLYING, 1) X(DROPPED, 2)
ZV_ENUM(DaggerState, DAGGER_STATE_MEMBERS)
#define DAGGER_TYPE_MEMBERS(X) X(Normal, 0) X(Poison, 1) X(Soul, 2) X(Storm, 3)
ZV_ENUM(DaggerType, DAGGER_TYPE_MEMBERS)

class FlickableButton;
class TouchableButton;
class UltraDagger;
class UltraDaggerTargetScript;

class UltraDaggerScript : public platform::Component {
 public:
  struct DaggerVisualData {
    DaggerType daggerType = DaggerType::Normal;
    platform::GameObject* obj = nullptr;
    // A template made at the impact point; empty for none.
    std::string destroyPS;
  };

  platform::GameObject* Knife = nullptr;
  platform::GameObject* daggerVisualRotationHolder = nullptr;
  platform::GameObject* daggerBobbingHolder = nullptr;
  // The idle sine motion of the template (sideways sway while the dagger waits).
  bool autoSineMover = true;
  platform::Vector3 sineMoveAmount{0.04f, 0, 0};
  float sineCyclesPerSecond = 0.7f;

  std::vector<DaggerVisualData> daggerVisualList;
  int currDaggerDisplay = -1;
  DaggerState State = DaggerState::READY;
  TouchableButton* button = nullptr;
  FlickableButton* flickable = nullptr;
  platform::GameObject* target = nullptr;  // the aim point of a throw

  float SpawnTime = 1;
  float ThrowTime = 1;
  float DropTime = 1;
  float defaultThrowMagnitude = 7;
  platform::Vector3 startPos, startHandle, endHandle, endPos;
  int PassedSweetSpotCount = 0;
  UltraDagger* manager = nullptr;

  platform::Event<UltraDaggerScript*> DaggerThrownEvent;
  platform::Event<UltraDaggerScript*, int> DaggerImpactEvent;
  platform::Event<UltraDaggerScript*> DaggerDroppedEvent;
  platform::Event<UltraDaggerScript*, UltraDaggerTargetScript*> HitTargetEvent;

  DaggerType DaggerVisualType() const;
  bool IsStormDagger() const { return DaggerVisualType() == DaggerType::Storm; }
  platform::Vector3 KnifePosition() const;
  float SpinAngle() const { return spin_; }

  void Init(const platform::Vector3& position, UltraDagger* owner);
  void UpdateVisualPosition(const platform::Vector3& position);
  // Places the knife where it stands, in world space, before the fan's turn moves it round the
  // shared pivot; the turn already made does not bend the place.
  void SetFanPosition(const platform::Vector3& position);
  void RotateVisual(float angle, float duration, std::function<void()> action);
  void SwitchDaggerStyle(DaggerType type);
  void PlaySpawnAnimation(std::function<void()> action, float duration = -1);
  void TappedHandler();
  void FlickHandler(const platform::Vector3& flick);
  void SwipeAttackedHandler(const platform::Vector3& position);
  bool GetAutoFlickDir(platform::Vector3& direction) const;
  void FlickDagger(const platform::Vector3& direction);
  void Drop();
  static bool CalculatePassedSweetSpot(const platform::Vector3& start,
                                       const platform::Vector3& step,
                                       const UltraDaggerTargetScript& target);
  bool CanHitTargetType(const UltraDaggerTargetScript& target) const;

  // Normalised x and y; anything of length 1e-5 or less becomes zero.
  static platform::Vector3 Normalised2D(const platform::Vector3& v);

  // The manager's pool: the state a new dagger has once awake, taken then, and put back when a
  // put-away dagger is used again. Until the next frame begins it then waits as a new object
  // waits for its first frame (FinishReuse runs what its start would).
  void RestoreTemplateState();
  bool IsReusePending() const { return reusePending_; }
  // Runs the start of a dagger reused before `frame`; false while it still waits.
  bool FinishReuse(int64_t frame);

  UltraDaggerScript();
  ~UltraDaggerScript() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void CaptureTemplateState();
  void StopMotions();
  void StepFlight();
  void StepSpin();

  struct TemplateState;
  std::unique_ptr<TemplateState> template_;
  bool reusePending_ = false;
  int64_t reuseFrame_ = 0;
  std::vector<platform::Connection> connections_;
  // The growing look.
  float growTime_ = 0, growDuration_ = 0;
  bool growing_ = false;
  std::function<void()> grown_;
  // The fan turn of the rotation holder.
  float turnTime_ = 0, turnDuration_ = 0, turnFrom_ = 0, turnTo_ = 0;
  bool turning_ = false;
  std::function<void()> turned_;
  // The flight and its spin.
  bool flying_ = false;
  float elapsed_ = 0, progress_ = 0, spinTarget_ = 0, spin_ = 0;
  bool spinning_ = false;
  // The drop.
  float dropTime_ = 0;
  bool dropping_ = false;
  float sineTime_ = 0;
};
