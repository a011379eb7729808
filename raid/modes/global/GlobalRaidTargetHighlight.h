#pragma once
// The marker of a live global raid target zone: arrows circle the zone, coloured over its time,
// then fly out and fade; the zone stays a target until the marker stops, one second after the
// arrows have gone (or earlier, when the fight stops it). GlobalRaidTargetHighlightQueue is its
// pool; the fight takes markers from its instance.
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/ExpandableRecycleQueue.h"
#include "foundation/Recyclable.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/modes/global/GlobalRaidTarget.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace platform

class GlobalRaidTargetHighlight final : public Recyclable {
 public:
  static constexpr const char* kTemplate = "Prefabs/GlobalRaid/GlobalRaidTargetHighlight";
  static constexpr float kFadeOutSeconds = 0.3f;
  static constexpr float kTargetAfterArrows = 1.0f;

  bool isInitialized = false;
  platform::ParticleSystem* highlightParticle = nullptr;
  std::vector<platform::Sprite*> arrowObjects;
  platform::GameObject* arrowContainer = nullptr;
  float delayBeforeRecycle = 0.1f;
  GlobalRaidGradient aimColorOverLifeTime;
  RaidEnemyTargetPart Target = RaidEnemyTargetPart::None;
  platform::Event<GlobalRaidTargetHighlight*> OnEffectEnd;
  platform::Vector3 finalTrianglePos;
  GlobalRaidGradient triangleFadeOutColor;
  GlobalRaidCurve trianglesMoveOut;

  void InitAndPlay(platform::Transform* parent, float duration, RaidEnemyTargetPart target,
                   std::function<void(GlobalRaidTargetHighlight*)> onEffectEnd);
  // Ends the marker once: a second call does nothing.
  void StopAndRecycle(bool callCallback);
  void StopAndRecycle() { StopAndRecycle(true); }
  void UpdateTriangleEffect(float value);
  void TriangleFadeOutEffect(float value);
  // Between InitAndPlay and StopAndRecycle.
  bool IsActive() const { return playing_; }

  void Update() override;

 private:
  void SetArrows(const platform::Vector3& position, const platform::Color& colour);

  std::vector<platform::Connection> endHandlers_;
  bool playing_ = false;
  bool fadedOut_ = false;
  float duration_ = 0;
  float elapsed_ = 0;
  float startAngle_ = 0;
};

class GlobalRaidTargetHighlightQueue final
    : public ExpandableRecycleQueue<GlobalRaidTargetHighlight> {
 public:
  static GlobalRaidTargetHighlightQueue* instance;
  // The pool, made under `parent` when there is none.
  static GlobalRaidTargetHighlightQueue* Ensure(platform::GameObject& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
