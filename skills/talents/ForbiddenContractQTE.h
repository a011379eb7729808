#pragma once
// The forbidden contract's wheel: glyphs on a turning circle joined by lines, which the player
// signs by touching (tap or swipe) while the contract can be signed. The contract keeps which
// glyphs are signed and how strongly the signatures still show; the wheel shows that, and once
// every glyph is signed it grows, flies into the sword master and shrinks away. One wheel is
// made per offer and destroyed by the contract. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

class ForbiddenContract;
class TouchableButton;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// A line between two glyphs; it shows the colours of both ends blended.
struct ContractConnectingLine {
  platform::Sprite* sprite = nullptr;
  platform::Color startColor, endColor;
  void SetPoints(const platform::Vector3& from, const platform::Vector3& to);
  void Apply();
};

class ForbiddenContractGlyph : public platform::Component {
 public:
  using Callback = std::function<void(ForbiddenContractGlyph*)>;
  static constexpr float kSwipeRadiusSquared = 2.0f;

  platform::Sprite* glyphSignedSprite = nullptr;
  platform::GameObject* parent = nullptr;  // what the pulse and the shrink scale
  platform::GameObject* blackTrail = nullptr;
  TouchableButton* button = nullptr;
  bool IsGlyphSigned = false;
  std::vector<ContractConnectingLine*> linesOutList, linesInList;
  Callback tappedCallback;

  void Init(Callback callback) { tappedCallback = std::move(callback); }
  void SetGlyphAsSigned(bool isSigned) { IsGlyphSigned = isSigned; }
  void ResetPosition(float angleDegrees, float distance);
  void ResetGlyph();
  void SetColors(const platform::Color& line, const platform::Color& sprite);
  void SetScale(float value);
  void SetBlackTrailAsActive(bool active);
  void PulseScale();
  void ShrinkOut(float duration);

  void ButtonHandler();
  void SwipeAttackedHandler(const platform::Vector3& position);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetParentScale(float s);

  std::vector<platform::Connection> connections_;
  float pulseTime_ = -1;
  float shrinkTime_ = -1, shrinkDuration_ = 0;
};

class ForbiddenContractQTE : public platform::Component {
 public:
  static constexpr float MAX_ACTIVATION_TIME = 3.0f;
  static constexpr float WHEEL_FAST_SPEED = 200.0f;
  static constexpr float kGrowSeconds = 0.65f;
  static constexpr float kFlySeconds = 1.0f;

  std::vector<ForbiddenContractGlyph*> glyphs;
  platform::GameObject* wheel = nullptr;
  platform::GameObject* connectingLineParent = nullptr;
  float glyphSpawnDistance = 1.6f;
  int lineJumpNum = 2;
  float lineThickness = 0.07f;
  platform::Color activeLineColor{0, 0, 0, 1};
  platform::Color inactiveLineColor{0, 0, 0, 0};
  platform::Color activeGlyphColor{1, 1, 1, 1};
  platform::Color inactiveGlyphColor{1, 1, 1, 0};
  float shrinkOutDuration = 0.65f;
  float wheelSpinSpeed = 20;
  platform::Vector3 wheelRot;
  std::vector<std::unique_ptr<ContractConnectingLine>> connectingLinesList;

  void ResetContract();
  void InstantiateConnectingLines();
  void RotateFerrisWheel();
  void ActivateGlyph(ForbiddenContractGlyph* glyph);
  bool AllGlyphsAreSigned() const;
  void SetAllGlyphsSignedMagnitude(float value);
  void ResetAllGlyphs();
  void ActivateGlyphTrail(bool active);
  void ShrinkOut();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FollowContract(ForbiddenContract& contract);
  void FlyIn();

  float signedTime_ = -1;  // seconds since the last glyph was signed
  bool shrinking_ = false;
  platform::Vector3 flyFrom_;
};
