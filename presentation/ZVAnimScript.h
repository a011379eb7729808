#pragma once
// A scripted tween sequence: a list of moves, recolourings, scalings and rotations of its own
// object or of others, each handed to the tween service, the next one starting a fixed time
// after the last. It can put its object back at the end and start over. Decorations and small
// interface animations that need no code of their own use it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
}

enum class ZVAnimationType { Translation = 0, ColorChange = 1, Scaling = 2, Rotating = 3 };

// Each target is the script's own object when empty.
struct ZVTranslation {
  platform::Handle<platform::GameObject> targetGO;
  bool randomShake = false;
  float translateTime = 0;
  float translateDist_X = 0;
  float translateDist_Y = 0;
};

struct ZVScale {
  platform::Handle<platform::GameObject> targetGO;
  float scaleTo = 1;
  float scaleTime = 0;
};

struct ZVColor {
  platform::Handle<platform::GameObject> targetGO;
  platform::Color colorTo = platform::Color::White();
  float colorTime = 0;
};

struct ZVRotate {
  platform::Handle<platform::GameObject> targetGO;
  float rotateAngle_x = 0;
  float rotateAngle_y = 0;
  float rotateAngle_z = 0;
  float rotateTime = 0;
};

struct ZVAnimationOperation {
  ZVAnimationType animationType = ZVAnimationType::Translation;
  ZVTranslation translationOp;
  ZVScale scaleOp;
  ZVColor colorOp;
  ZVRotate rotateOp;
  float animationTime = 0;  // seconds from this operation's start to the next one's
};

class ZVAnimScript : public platform::Component {
 public:
  bool repeatingAnimation = false;
  bool resetAfterAnimation = false;
  std::vector<ZVAnimationOperation> animationOperations;
  // Recorded when the component starts, only with resetAfterAnimation; zero otherwise.
  platform::Vector3 initialPosition{};
  platform::Vector3 initialRotation{};  // local Euler angles
  platform::Vector3 initialScale{};

  void Translate(const ZVTranslation& op);
  void Scale(const ZVScale& op);
  void Color(const ZVColor& colorSwitch);
  void Rotate(const ZVRotate& op);
  // Cancels the tweens of every operation's targets that are set.
  void StopTweens();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine Sequence();
  platform::GameObject* TargetOf(const ZVAnimationOperation& op) const;
  platform::GameObject* Resolve(const platform::Handle<platform::GameObject>& target) const;
  std::string Tag() const;
  bool recorded_ = false;
};
