#pragma once
// A target of the dagger phases: it pops in, shows the time left of its phase as a radial
// fill, and either flashes away when a dagger passes it or shrinks away when it is dropped.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace platform {
class Sprite;
}
class CircleMask;

#define TARGET_TYPE_MEMBERS(X) X(NONE, 0) X(REGULAR, 1) X(STREAM, 2)
ZV_ENUM(TargetType, TARGET_TYPE_MEMBERS)
#define TARGET_STATE_MEMBERS(X) X(READY, 0) X(HIT, 1) X(DROPPED, 2) X(CLEANUP, 3)
ZV_ENUM(TargetState, TARGET_STATE_MEMBERS)

class UltraDaggerTargetScript : public platform::Component {
 public:
  struct TargetVisualData {
    TargetType type = TargetType::REGULAR;
    platform::GameObject* displayObj = nullptr;
  };

  TargetType curTargetType = TargetType::REGULAR;
  std::vector<TargetVisualData> targetVisualList;
  platform::GameObject* sweetSpotTargetHolder = nullptr;
  float sweetSpotSpawnTime = 0.5f;
  float sweetSpotDropTime = 0.1f;
  float sweetSpotRadius = 0.25f;
  CircleMask* circleMask = nullptr;
  bool Passed = false;
  TargetState State = TargetState::READY;
  platform::Event<UltraDaggerTargetScript*> DropEvent;

  TargetType Type() const { return curTargetType; }
  float Radius() const { return sweetSpotRadius; }
  void Radius(float r) { sweetSpotRadius = r; }
  float Fill() const { return fill_; }

  void Init(TargetType type);
  void UpdateVisualStyle(TargetType type);
  void PlayShowTarget();
  void Hit(std::function<void()> completion);
  void PlayHitTarget(std::function<void()> completion);
  void Drop();
  void PlayDropTarget(std::function<void()> completion);
  void ForceCleanup() { State = TargetState::CLEANUP; }
  void UpdateTimerFill(float time, float duration);

  // The manager's pool, as for the daggers: the state of a new target, taken once and put back
  // on reuse; a reused target then waits for the next frame as a new one does.
  void CaptureTemplateState();
  void RestoreTemplateState();
  bool IsReusePending() const { return reusePending_; }
  // False while a target reused in `frame` or later still waits.
  bool FinishReuse(int64_t frame);

  UltraDaggerTargetScript();
  ~UltraDaggerTargetScript() override;

 protected:
  void Update() override;

 private:
  void SetHolderScale(float s);
  void SetHolderAlpha(float a);

  struct TemplateState;
  std::unique_ptr<TemplateState> template_;
  bool reusePending_ = false;
  int64_t reuseFrame_ = 0;
  float fill_ = 1;
  float showTime_ = -1, hitTime_ = -1, dropTime_ = -1;
  std::function<void()> hitDone_, dropDone_;
  std::vector<platform::Sprite*> holderSprites_;  // kept: the fade walks them every frame
};
