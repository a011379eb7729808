#pragma once
// The warning circle of a global raid target zone: an outer ring shrinks and an inner one grows
// onto the zone's spot, coloured along its gradient, then both fade out and the circle goes back
// to its pool. GlobalRaidTargetQueue is that pool; the fight takes circles from its instance.
#include <utility>
#include <vector>

#include "foundation/ExpandableRecycleQueue.h"
#include "foundation/Recyclable.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Sprite;
class Transform;
}  // namespace platform

// Colours over a 0..1 time, straight between keys; white without keys.
struct GlobalRaidGradient {
  std::vector<std::pair<float, platform::Color>> keys;
  platform::Color Evaluate(float t) const;
};

// Values over a 0..1 time, straight between keys; 1 without keys.
struct GlobalRaidCurve {
  std::vector<std::pair<float, float>> keys;
  float Evaluate(float t) const;
};

class GlobalRaidTarget final : public Recyclable {
 public:
  static constexpr const char* kTemplate = "Prefabs/GlobalRaid/GlobalRaidTarget";

  platform::Sprite* outCircle = nullptr;
  platform::Sprite* innerCircle = nullptr;
  float finalCircleScaleFactor = 0.2f;
  float circleFadeoutDuration = 0.3f;
  GlobalRaidGradient circleColorOverLifetime;
  bool isInitialized = false;
  platform::Vector3 initialoutCircleScale = platform::Vector3::One();
  platform::Color transparent = platform::Color::White().WithAlpha(0);

  // Plays the circle for `duration` seconds at the parent's spot, in front of it.
  void InitAndPlay(platform::Transform* parent, float duration);
  bool IsPlaying() const { return stage_ != Stage::Idle; }

  void Update() override;

 private:
  enum class Stage { Idle, Closing, Fading, Done };
  void SetColours(const platform::Color& colour);

  Stage stage_ = Stage::Idle;
  float duration_ = 0;
  float t_ = 0;
};

class GlobalRaidTargetQueue final : public ExpandableRecycleQueue<GlobalRaidTarget> {
 public:
  static GlobalRaidTargetQueue* instance;
  // The pool, made under `parent` when there is none.
  static GlobalRaidTargetQueue* Ensure(platform::GameObject& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
