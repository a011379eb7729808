/*
 * Empties template containers, moves pooled objects along random curves, and animates a damage
 * badge and a sword picture. A flight is shaped at launch: Fly draws the control points, duration
 * and spin, and Update then turns elapsed time into eased progress that drives position and
 * rotation together until arrival. The badge works in two stages instead: a tween slides it in,
 * and the end of that tween starts the glow and the colour fades.
 */
#include "presentation/SpawnAndFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "presentation/FadeScript.h"
#include "presentation/PresentationRandom.h"
#include "presentation/audio/AudioController.h"

namespace {

// Degrees times this give the radians that std::cos and std::sin take; 90 becomes about 1.5708.
constexpr float kDegrees = 0.01745329f;

platform::Vector3 Scaled(const platform::Vector3& v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}

// A vector too short to have a direction gives zero instead of a division by almost nothing. A
// flight whose start equals its destination therefore gets control points lying on its ends.
platform::Vector3 Normalised(const platform::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length < 1e-5f ? platform::Vector3{} : Scaled(v, 1.0f / length);
}

}  // namespace

// --- template spawner ----------------------------------------------------------------------------

void TemplateSpawner::ClearChildren() {
  platform::Transform* own = transform();
  // Counting down keeps the remaining indices valid whether a destroyed child leaves the list at
  // once or later.
  for (int i = own->childCount(); i > 0; --i) {
    platform::GameObject::Destroy(own->GetChild(i - 1)->gameObject());
  }
}

// --- flight --------------------------------------------------------------------------------------

const std::vector<EaseKey>& FlyingObject::ExplodeCurve() {
  static const std::vector<EaseKey> curve = {{0, 0, 0.3691298f},
                                             {0.05611026f, 0.05330608f, 2.744278f},
                                             {0.0824248f, 0.1152204f, 0.9691715f},
                                             {1, 1, 1.158052f}};
  return curve;
}

const std::vector<EaseKey>& FlyingObject::MagicalCurve() {
  // The almost flat tangent at 0.79 slows the flight at about 93% of the way, before the steep
  // last key hurries it in.
  static const std::vector<EaseKey> curve = {
      {0, 0, 2.579015f}, {0.7902567f, 0.9339657f, -0.0442813f}, {1, 1, 2.283509f}};
  return curve;
}

// Needs keys sorted by time, since it takes the first segment whose end is not before the given
// time. Without keys the time itself is returned, so an empty Custom curve flies at an even pace.
float FlyingObject::Evaluate(const std::vector<EaseKey>& curve, float time) {
  if (curve.empty()) return time;
  if (time <= curve.front().time) return curve.front().value;
  if (time >= curve.back().time) return curve.back().value;
  for (size_t i = 1; i < curve.size(); ++i) {
    const EaseKey& k0 = curve[i - 1];
    const EaseKey& k1 = curve[i];
    if (time > k1.time) continue;
    const float span = k1.time - k0.time;
    if (!(span > 0)) return k1.value;
    const float t = (time - k0.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, so they are scaled by the span to fit t running from 0
    // to 1. At t = 0.5 the result is the mean of the two values plus span / 8 times (k0.tangent -
    // k1.tangent).
    return (2 * t3 - 3 * t2 + 1) * k0.value + (t3 - 2 * t2 + t) * span * k0.tangent +
           (-2 * t3 + 3 * t2) * k1.value + (t3 - t2) * span * k1.tangent;
  }
  return curve.back().value;
}

platform::Vector3 FlyingObject::Bezier(const platform::Vector3& a, const platform::Vector3& b,
                                       const platform::Vector3& c, const platform::Vector3& d,
                                       float t) {
  // The four weights add up to 1: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs them 1/8, 3/8,
  // 3/8 and 1/8.
  const float u = 1 - t;
  return Scaled(a, u * u * u) + Scaled(b, 3 * u * u * t) + Scaled(c, 3 * u * t * t) +
         Scaled(d, t * t * t);
}

void FlyingObject::Fly(const platform::Vector3& startPos, const platform::Vector3& targetPos) {
  if (flightEase == FlyingObjectCurve::Explode) a = ExplodeCurve();
  if (flightEase == FlyingObjectCurve::Magical) a = MagicalCurve();
  if (!spawnSound.empty()) {
    // Copied because the sound plays up to 0.1 s later, when spawnSound may already hold another
    // name.
    const std::string sound = spawnSound;
    Invoke("SpawnSound", PresentationUniform(0, 0.1f), [sound] {
      if (AudioController* audio = AudioController::instance()) {
        audio->PlaySoundNamed(sound, "SoundEffects", 1);
      }
    });
  }
  // Called before the path is drawn, so an override can still change launchAngle, the intensities
  // or the times for this flight, but start and destination still hold their earlier values.
  OnFlyAction();
  transform()->SetPosition(startPos);
  start = startPos;
  destination = targetPos;
  // One draw scales both control points, so a flight bulges widely at both ends or stays close to
  // the straight line at both.
  const float k = PresentationUniform(0, 1);
  // The default 180 turns the launch direction by -90 to 90 degrees in the XY plane; z is left
  // alone.
  const float turn = PresentationUniform(-launchAngle / 2, launchAngle / 2) * kDegrees;
  const platform::Vector3 along = destination - start;
  platform::Vector3 n = Normalised({along.x * std::cos(turn) - along.y * std::sin(turn),
                                    along.x * std::sin(turn) + along.y * std::cos(turn), along.z});
  p1 = start + Scaled(n, k * p1curveIntensity);
  if (PresentationUniform(0, 1) < 0.5f) {
    // Reflected on the plane across the flight.
    const platform::Vector3 normal = Normalised(start - destination);
    const float d = n.x * normal.x + n.y * normal.y + n.z * normal.z;
    n = Normalised(n - Scaled(normal, 2 * d));
  }
  p2 = destination + Scaled(n, k * p2curveIntensity);
  flightTime_ = PresentationUniform(minTimeToMove, maxTimeToMove);
  // Up to eight full turns in either direction.
  spin_ = PresentationUniform(-1, 1) * 360 * 8;
  spinFrom_ = transform()->localEulerAngles().z;
  elapsed_ = 0;
  flying_ = true;
}

void FlyingObject::Update() {
  if (!flying_) return;
  elapsed_ += platform::Time::deltaTime();
  // A flight time of zero or less lands on the first update.
  const float t = flightTime_ > 0 ? std::min(elapsed_ / flightTime_, 1.0f) : 1.0f;
  const float eased = Evaluate(a, t);
  transform()->SetPosition(Bezier(start, p1, p2, destination, eased));
  platform::Vector3 e = transform()->localEulerAngles();
  // Worked out from the starting angle rather than added up per frame, so the total turn does not
  // depend on the frame rate.
  e.z = spinFrom_ + spin_ * eased;
  transform()->SetLocalEulerAngles(e);
  if (t >= 1) {
    // Cleared before the completed action, so that an override may call Fly again from there
    // without its new flight being switched off. Setting the position lands the object exactly,
    // even if a Custom curve does not end at 1.
    flying_ = false;
    transform()->SetPosition(destination);
    OnFlyCompletedAction();
  }
}

// --- damage multiplier badge ---------------------------------------------------------------------

void BonusDamageMultiplierScript::Start() {
  const platform::Color clearBlack{0, 0, 0, 0};
  if (sprite != nullptr) {
    sprite->transform()->SetLocalPosition(startPos);
    sprite->SetColor(clearBlack);
  }
  if (spriteGlow != nullptr) {
    spriteGlow->transform()->SetLocalPosition({0, 0, 0.3f});
    spriteGlow->SetColor(clearBlack);
  }
}

void BonusDamageMultiplierScript::ShowBonusMultiplier(Multiplier m) {
  if (sprite == nullptr) return;
  multiplierState = m;
  // Stretched to double width while sliding; Arrived sets it back to 1.
  sprite->transform()->SetLocalScale({2, 1, 1});
  const char* name = nullptr;
  switch (m) {
    case Multiplier::Twenty:
      name = "x20BonusDamage";
      currentColor = colorTwenty;
      break;
    case Multiplier::Ten:
      name = "x10BonusDamage";
      currentColor = colorTen;
      break;
    case Multiplier::Two:
      name = "x2BonusDamage";
      currentColor = colorTwo;
      break;
    case Multiplier::None: break;
  }
  if (name != nullptr) {
    sprite->SetSprite(name);
    if (spriteGlow != nullptr) spriteGlow->SetSprite(sprite->collection(), name);
    sprite->SetColor(currentColor);
  }
  platform::GameObject* moving = sprite->gameObject();
  moving->transform()->SetLocalPosition(startPos);
  // The tween may finish after the badge is gone, so it holds a handle rather than a bare pointer.
  platform::Handle<BonusDamageMultiplierScript> self(this);
  platform::TweenService::Instance()
      .MoveLocal(moving, {0, 0, 0}, 0.3f)
      .SetEase(platform::Ease::Linear)
      .SetOnComplete([self] {
        if (BonusDamageMultiplierScript* badge = self.Get()) badge->Arrived();
      });
}

void BonusDamageMultiplierScript::Arrived() {
  if (sprite == nullptr || spriteGlow == nullptr) return;
  sprite->transform()->SetLocalScale({1, 1, 1});
  const platform::Color white{1, 1, 1, 1};
  platform::GameObject* glow = spriteGlow->gameObject();
  // An existing FadeScript is reused, so showing the badge repeatedly does not pile up components.
  auto* glowFade = glow->GetComponent<FadeScript>();
  if (glowFade == nullptr) glowFade = glow->AddComponent<FadeScript>();
  glowFade->Fade(white, clearWhite, 1.2f, 0, false);
  glow->transform()->SetLocalScale({1, 1, 1});
  platform::TweenService::Instance()
      .Scale(glow, {1.5f, 1.5f, 1.5f}, 1.2f)
      .SetEase(platform::Ease::OutCubic);
  platform::GameObject* badge = sprite->gameObject();
  auto* fade = badge->GetComponent<FadeScript>();
  if (fade == nullptr) fade = badge->AddComponent<FadeScript>();
  // The badge flashes white and settles to the multiplier's colour while the glow grows and
  // vanishes over the same 1.2 s.
  fade->Fade(white, currentColor, 1.2f, 0, false);
}

// --- sword pictures ------------------------------------------------------------------------------

void SwordEffectsScript::SelectSword(SwordType type) {
  if (swordSprite == nullptr) return;
  // Any kind other than Big gets the "NoneSword" picture.
  swordSprite->SetSprite(type == SwordType::Big ? "BigSword" : "NoneSword");
}
