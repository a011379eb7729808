#pragma once
// More decorations that keep moving on their own: a pulse, a scripted path, a Ferris wheel, the
// spiralling and music-bar auras and a particle trail circling a button. Each works on its own
// object from its settings, from when its object starts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteAnimator;
struct SpriteAnimationClip;
}  // namespace platform

// Grows to scaleTo and back in pulsateTime, waits, and again; every pulsatesBetweenLongPause-th
// pulse (when above 0) is followed by longPauseTime instead.
class PulsateScript : public platform::Component {
 public:
  platform::Vector3 scaleFrom{1, 1, 1};
  platform::Vector3 scaleTo{1, 1, 1};
  float pulsateTime = 0.5f;
  float waitTimeBetweenPulsate = 1;
  int pulsatesBetweenLongPause = 0;
  float longPauseTime = 1;
  int longPauseCountDown = 0;
  // Pulses begun so far (for those who watch it).
  int pulses() const { return pulses_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulsate();
  void Pulsed();
  int pulses_ = 0;
};

// One step of a scripted path.
struct Translation {
  bool randomShake = false;
  float translateTime = 0;
  float translateDist_X = 0;
  float translateDist_Y = 0;
  float delayTilNextTranslate = 0;
};

// Goes through its translations over and over while repeat is on: a shake jumps round where it
// started, another step glides by its distance from where it is.
class TranslateScript : public platform::Component {
 public:
  bool repeat = false;
  bool isLocal = false;
  bool isResetOnRepeat = false;
  std::vector<Translation> translations;
  platform::Vector3 startingPos{};

  void DisableTranslation();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { DisableTranslation(); }
  void OnDestroy() override { DisableTranslation(); }

 private:
  platform::Routine Run();
  void Remember();
  bool remembered_ = false;
};

// A wheel that turns with its carts circling on it, upright.
class FerrisWheelScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> wheelGO;
  platform::Handle<platform::GameObject> carts;  // the carts' parent
  std::vector<platform::Handle<platform::GameObject>> cartList;
  std::string spriteCollection;
  float angleDelta = 22.5f;
  float wheelRadius = 3.98f;
  float cartScale = 1.36f;
  float rotationSpeed = -10;  // degrees per second

 protected:
  void Start() override;
  void Update() override;
};

// An aura particle swinging side to side as if round him, shrinking to nothing behind him.
class AuraSpiralScript : public platform::Component {
 public:
  float spiralWidth = 1;
  float spiralSpeed = 1;
  float particleScale = 1;
  float spiralDepthMod = 0.3f;
  bool invertX = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::ParticleSystem* ps_ = nullptr;
};

// One bar of a music aura: it falls a level a step and shows its level, 0 to 10, as the frame
// at that share of its frozen "MusicLevels" clip.
class Aura_MusicLevelsScript : public platform::Component {
 public:
  static constexpr std::string_view kState = "MusicLevels";
  // The bar's animation controller; the object's own when empty.
  platform::SpriteAnimator* MusicBars = nullptr;
  float fps = 30;  // steps a second
  float currTime = 0;
  int frame = 30;

  // Adds a random 1..max levels.
  void AddBeat(int max);

 protected:
  void Start() override;
  void Update() override;

 private:
  const platform::SpriteAnimationClip* levels_ = nullptr;
};

// Sets its bars to random levels every refreshTime seconds, and now and then adds a beat.
class Aura_MusicControllerScript : public platform::Component {
 public:
  float refreshTime = 1;
  std::vector<platform::Handle<Aura_MusicLevelsScript>> musicBars;
  float currTime = 0;

 protected:
  void Start() override;
  void Update() override;
};

// A trail that circles a button clockwise while it is on.
class ButtonTrailPS : public platform::Component {
 public:
  static constexpr float kDegreesPerSecond = -350;
  platform::Handle<platform::GameObject> buttonTrailPS;
  float distanceFromParentCenter = 0;
  platform::Vector3 rotatePoint{};
  bool isRotating = false;  // set through SetTrailIsRotating

  void SetTrailIsRotating(bool on);

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 ParentPosition() const;
};
