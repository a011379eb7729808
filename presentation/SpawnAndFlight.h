#pragma once
// Components other screens and effects attach to objects: a container filled with one template
// per element, a pooled object flying a random curve, a damage-multiplier badge, a sword picture
// switch, and the fiery fairy's animated sprite.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Recyclable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Color.h"
#include "platform/io/Templates.h"
#include "presentation/LWFSprite.h"

namespace platform {
class Sprite;
}

// Fills its object with one instance of its template per element, in order, after clearing it.
class TemplateSpawner : public platform::Component {
 public:
  std::string templateToSpawn;  // a template path; nothing happens without one

  template <typename T>
  void SpawnTemplates(
      const std::vector<T>& elements,
      const std::function<void(int, const T&, platform::GameObject*)>& spawnAction = {}) {
    if (templateToSpawn.empty()) return;
    ClearChildren();
    for (size_t i = 0; i < elements.size(); ++i) {
      platform::GameObject* made = platform::Templates::Instantiate(templateToSpawn, gameObject());
      if (made == nullptr) continue;
      platform::Vector3 at = made->transform()->localPosition();
      made->transform()->SetLocalPosition({at.x, at.y, 0});
      made->transform()->SetLocalScale({1, 1, 1});
      if (spawnAction) spawnAction(static_cast<int>(i), elements[i], made);
    }
  }
  // Destroys the children, the last first.
  void ClearChildren();
};
// Some screens know the spawner by what it copies.
using PrefabSpawner = TemplateSpawner;

// How a flying object's progress eases along its curve.
enum class FlyingObjectCurve { Explode = 0, Magical = 1, Custom = 2 };

// One key of an ease curve: its time, value and (in and out) tangent.
struct EaseKey {
  float time;
  float value;
  float tangent;
};

// A pooled object that flies from a start to a destination along a random cubic curve, spinning
// as it goes, and goes back to its pool on arrival.
class FlyingObject : public Recyclable {
 public:
  FlyingObjectCurve flightEase = FlyingObjectCurve::Explode;
  std::vector<EaseKey> a;  // the curve in use; Custom keeps what is set
  platform::Vector3 destination{};
  platform::Vector3 start{};
  platform::Vector3 p1{};
  platform::Vector3 p2{};
  std::string spawnSound;  // a sound name; none when empty
  float launchAngle = 180;
  float p1curveIntensity = 7;
  float p2curveIntensity = 5;
  float minTimeToMove = 1.84f;
  float maxTimeToMove = 2;

  virtual void Fly(const platform::Vector3& startPos, const platform::Vector3& targetPos);
  virtual void OnFlyCompletedAction() { Recycle(); }
  virtual void OnFlyAction() {}
  bool isFlying() const { return flying_; }
  float flightTime() const { return flightTime_; }

  // The value of an ease curve at a time (cubic Hermite between its keys, held outside them).
  static float Evaluate(const std::vector<EaseKey>& curve, float time);
  static const std::vector<EaseKey>& ExplodeCurve();
  static const std::vector<EaseKey>& MagicalCurve();
  // The point of the cubic Bezier curve at t.
  static platform::Vector3 Bezier(const platform::Vector3& a, const platform::Vector3& b,
                                  const platform::Vector3& c, const platform::Vector3& d, float t);

 protected:
  void Update() override;

 private:
  bool flying_ = false;
  float elapsed_ = 0;
  float flightTime_ = 0;
  float spin_ = 0;  // degrees over the whole flight
  float spinFrom_ = 0;
};

// A damage-multiplier badge that slides in and glows.
class BonusDamageMultiplierScript : public platform::Component {
 public:
  enum class Multiplier { None = 0, Two = 1, Ten = 2, Twenty = 3 };
  platform::Sprite* sprite = nullptr;
  platform::Sprite* spriteGlow = nullptr;
  platform::Color colorTwo{1, 1, 1, 1};
  platform::Color colorTen{1, 1, 1, 1};
  platform::Color colorTwenty{1, 1, 1, 1};
  Multiplier multiplierState = Multiplier::None;
  platform::Vector3 startPos{-10, 0, 0};
  platform::Color currentColor{1, 1, 1, 1};
  platform::Color clearWhite{1, 1, 1, 0};

  void ShowBonusMultiplier(Multiplier m);

 protected:
  void Start() override;

 private:
  void Arrived();
};

// Shows the sword picture of a kind ("BigSword"); effects have nothing to show.
class SwordEffectsScript : public platform::Component {
 public:
  enum class SwordType { None = -1, Big = 0 };
  enum class EffectType { None = -1, Fire = 0 };
  platform::Sprite* swordSprite = nullptr;

  void SelectSword(SwordType type);
  void SelectEffect(EffectType) {}
};

// The fiery fairy's animated sprite: its own kind, with no behaviour of its own.
class FieryFairyScript : public LWFSprite {
 public:
  std::string_view ClassName() const override { return "FieryFairyScript"; }
};
