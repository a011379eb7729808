/*
 * Drives small endless decorations, each from its own settings. The pulse chains delayed calls and
 * tweens, each stage starting the next; the scripted path runs as a tagged coroutine; the wheel,
 * auras, music bars and button trail advance a little in Update by the clock. Objects that may
 * vanish in the meantime are held by handles and looked up again before use. The music controller
 * is the one effect that steers another, writing levels into its bars, which then fall by
 * themselves.
 */
#include "presentation/LoopingEffects.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAnimator.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "presentation/PresentationRandom.h"

namespace {

constexpr float kDegrees = 0.01745329f;

// Turns v about the z axis, counterclockwise for positive degrees, and leaves z alone: {0, 1, 0}
// by 90 gives {-1, 0, 0}.
platform::Vector3 TurnedZ(const platform::Vector3& v, float degrees) {
  const float a = degrees * kDegrees;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Both ends are included, and low must not exceed high, as the standard distribution requires.
int RandomInt(int low, int high) {
  std::uniform_int_distribution<int> d(low, high);
  return d(PresentationRandom());
}

}  // namespace

// --- pulse ---------------------------------------------------------------------------------------

void PulsateScript::OnEnable() {
  // Starting from scaleFrom and a full countdown makes each enabling begin the same cycle. The
  // first pulse comes after one ordinary wait, not at once.
  transform()->SetLocalScale(scaleFrom);
  longPauseCountDown = pulsatesBetweenLongPause;
  Invoke("Pulsate", waitTimeBetweenPulsate, [this] { Pulsate(); });
}

// Both the waiting call and the running tween have to go, or a pulse would carry on while
// disabled; the scale is then reset because the tween may have stopped halfway.
void PulsateScript::OnDisable() {
  CancelInvoke("Pulsate");
  platform::TweenService::Instance().Cancel(gameObject());
  transform()->SetLocalScale(scaleFrom);
}

void PulsateScript::Pulsate() {
  CancelInvoke("Pulsate");
  platform::TweenService& tweens = platform::TweenService::Instance();
  tweens.Cancel(gameObject());
  ++pulses_;
  const float half = pulsateTime / 2;
  // The tweens finish later, when this component may be gone, so the callbacks hold a handle and
  // check it instead of capturing `this`.
  platform::Handle<PulsateScript> self(this);
  // Half the time goes to growing and half to shrinking: with pulsateTime 0.5 each takes 0.25
  // seconds. The way back starts from the first tween's completion, so the two never run together.
  tweens.Scale(gameObject(), scaleTo, half).SetOnComplete([self, half] {
    PulsateScript* pulse = self.Get();
    if (pulse == nullptr) return;
    platform::TweenService::Instance()
        .Scale(pulse->gameObject(), pulse->scaleFrom, half)
        .SetOnComplete([self] {
          if (PulsateScript* done = self.Get()) done->Pulsed();
        });
  });
}

void PulsateScript::Pulsed() {
  float wait = waitTimeBetweenPulsate;
  // With pulsatesBetweenLongPause at 3 the countdown goes 3, 2, 1, 0, and the third pulse gets the
  // long pause. At 0 the first test fails and the countdown is not touched.
  if (pulsatesBetweenLongPause > 0 && --longPauseCountDown <= 0) {
    longPauseCountDown = pulsatesBetweenLongPause;
    wait = longPauseTime;
  }
  Invoke("Pulsate", wait, [this] { Pulsate(); });
}

// --- scripted path -------------------------------------------------------------------------------

namespace {
constexpr char kTranslate[] = "TranslateScript";
}

// Called from both Start and OnEnable, whichever comes first. The flag keeps the first position,
// so enabling again after the object has moved does not shift the point that shakes and resets
// refer to.
void TranslateScript::Remember() {
  if (remembered_) return;
  remembered_ = true;
  startingPos = transform()->position();
}

void TranslateScript::Start() {
  Remember();
}

void TranslateScript::OnEnable() {
  Remember();
  // Stopping an earlier run first keeps a single routine moving the object.
  StopOwnRoutinesWithTag(kTranslate);
  StartRoutine(kTranslate, Run());
}

void TranslateScript::DisableTranslation() {
  StopOwnRoutinesWithTag(kTranslate);
}

platform::Routine TranslateScript::Run() {
  // Turning repeat off lets the current step finish its waits and then ends the routine; turning
  // it on again takes effect at the next enabling.
  while (repeat) {
    for (size_t i = 0; i < translations.size() && repeat; ++i) {
      // Copied, because the list may change during the waits below and a reference into it could
      // dangle.
      const Translation step = translations[i];
      platform::Transform* place = transform();
      if (step.randomShake) {
        const platform::Vector3 at =
            startingPos +
            platform::Vector3{PresentationUniform(-step.translateDist_X, step.translateDist_X),
                              PresentationUniform(-step.translateDist_Y, step.translateDist_Y), 0};
        if (isLocal) {
          place->SetLocalPosition(at);
        } else {
          place->SetPosition(at);
        }
      } else {
        const platform::Vector3 by{step.translateDist_X, step.translateDist_Y, 0};
        platform::TweenService& tweens = platform::TweenService::Instance();
        if (isLocal) {
          tweens.MoveLocal(gameObject(), place->localPosition() + by, step.translateTime);
        } else {
          tweens.Move(gameObject(), place->position() + by, step.translateTime);
        }
      }
      // The glide runs in the tween service and is not awaited itself; this wait of equal length
      // stands in for it. With translateTime 1 and a delay of 0.5 the next step begins after about
      // 1.5 seconds.
      co_await platform::WaitForSeconds{step.translateTime};
      co_await platform::WaitForSeconds{step.delayTilNextTranslate};
      // The reset comes after each step, not once per pass.
      if (isResetOnRepeat) transform()->SetPosition(startingPos);
    }
    // An empty list waits a frame between passes rather than spinning.
    if (translations.empty()) co_await platform::WaitForSeconds{0};
  }
}

// --- Ferris wheel --------------------------------------------------------------------------------

void FerrisWheelScript::Start() {
  platform::GameObject* parent = carts.Get();
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values, before the division.
  if (parent == nullptr || !(angleDelta > 0)) return;  // no step: no carts
  // 360 / 22.5 gives 16 carts. A step that does not divide the circle is rounded down and leaves a
  // gap: 100 gives 3 carts.
  const int count = static_cast<int>(360.0f / angleDelta);
  // The carts hang in front of the wheel, drawn in its order.
  platform::GameObject* wheel = wheelGO.Get();
  const platform::Drawable* rim = wheel ? wheel->GetComponent<platform::Drawable>() : nullptr;
  for (int i = 0; i < count; ++i) {
    platform::GameObject* cart = platform::GameObject::Create("Cart", parent);
    auto* picture = cart->AddComponent<platform::Sprite>();
    picture->SetSprite(platform::SpriteCollection::Get(spriteCollection), "carts");
    picture->showName = false;
    if (rim != nullptr) picture->sortingOrder = rim->sortingOrder;
    cart->transform()->SetLocalScale({cartScale, cartScale, 0});
    // Cart 0 hangs at the top and the others follow counterclockwise: at 22.5 degrees, cart 4 is
    // turned by 90 and sits at the far left.
    cart->transform()->SetLocalPosition(
        TurnedZ({0, wheelRadius, 0}, angleDelta * static_cast<float>(i)));
    cartList.emplace_back(cart);
  }
}

void FerrisWheelScript::Update() {
  const float angle = rotationSpeed * platform::Time::deltaTime();
  if (platform::GameObject* wheel = wheelGO.Get()) {
    platform::Vector3 e = wheel->transform()->localEulerAngles();
    e.z += angle;
    wheel->transform()->SetLocalEulerAngles(e);
  }
  for (const auto& handle : cartList) {
    if (platform::GameObject* cart = handle.Get()) {
      // Only the position is turned, never the cart's own rotation, which keeps it upright. It
      // works from the current position, so wheelRadius has no effect after Start.
      cart->transform()->SetLocalPosition(TurnedZ(cart->transform()->localPosition(), angle));
    }
  }
}

// --- auras ---------------------------------------------------------------------------------------

void AuraSpiralScript::Start() {
  ps_ = GetComponent<platform::ParticleSystem>();
}

void AuraSpiralScript::Update() {
  // Side position follows the sine and size the cosine of the same angle, which reads as depth.
  // With the default settings the size is 1.3 at angle 0, 0.3 at the widest points, and held at 0
  // where the cosine is below -0.3.
  const float t = platform::Time::time() * spiralSpeed;
  float x = spiralWidth * std::sin(t);
  if (invertX) x = -x;
  platform::Vector3 local = transform()->localPosition();
  local.x = x;
  transform()->SetLocalPosition(local);
  if (ps_ != nullptr)
    ps_->emitter.size = particleScale * std::max(std::cos(t) + spiralDepthMod, 0.0f);
}

void Aura_MusicLevelsScript::Start() {
  if (MusicBars == nullptr) MusicBars = GetComponent<platform::SpriteAnimator>();
  if (MusicBars == nullptr) return;
  // Frozen: the level picks the frame.
  MusicBars->speed = 0;
  levels_ = MusicBars->library ? MusicBars->library->Find(kState) : nullptr;
}

void Aura_MusicLevelsScript::Update() {
  if (frame > 0) {
    // Beats add without a limit, so the level is capped here. The initial 30 becomes 10 and the
    // first step then shows level 9, at 0.9 of the clip.
    frame = std::min(frame, 10);
    if (currTime <= 0) {
      --frame;
      if (MusicBars != nullptr && levels_ != nullptr) {
        MusicBars->PlayAt(levels_, static_cast<float>(frame) / 10.0f);
      }
      // A step per frame of its rate, not a step every `fps` seconds.
      currTime = fps > 0 ? 1.0f / fps : 1.0f;
    }
    currTime -= platform::Time::deltaTime();
  }
}

void Aura_MusicLevelsScript::AddBeat(int max) {
  // A max below 1 is raised to 1 to keep the random range valid.
  frame += RandomInt(1, std::max(1, max));
}

void Aura_MusicControllerScript::Start() {
  for (Aura_MusicLevelsScript* bar :
       gameObject()->GetComponentsInChildren<Aura_MusicLevelsScript>(true)) {
    musicBars.emplace_back(bar);
  }
}

void Aura_MusicControllerScript::Update() {
  if (currTime <= 0) {
    for (const auto& handle : musicBars) {
      // The range starts at 2, so a refresh never leaves a bar empty.
      if (Aura_MusicLevelsScript* bar = handle.Get()) bar->frame = RandomInt(2, 10);
    }
    currTime = refreshTime;
  } else {
    currTime -= platform::Time::deltaTime();
  }
  // Rolled per update, not per second: one update in ten brings a beat, and each bar then joins
  // with a chance of two in ten, gaining 1 or 2 levels.
  if (RandomInt(0, 9) == 0) {
    for (const auto& handle : musicBars) {
      Aura_MusicLevelsScript* bar = handle.Get();
      if (bar != nullptr && RandomInt(0, 9) <= 1) bar->AddBeat(2);
    }
  }
}

// --- button trail --------------------------------------------------------------------------------

platform::Vector3 ButtonTrailPS::ParentPosition() const {
  platform::Transform* parent = transform()->parent();
  return parent != nullptr ? parent->position() : transform()->position();
}

void ButtonTrailPS::Start() {
  rotatePoint = ParentPosition();
  if (platform::GameObject* trail = buttonTrailPS.Get()) {
    trail->transform()->SetPosition(rotatePoint +
                                    platform::Vector3{0, distanceFromParentCenter, -0.4f});
  }
}

void ButtonTrailPS::Update() {
  // Only SetTrailIsRotating turns it again: until then the frame's pass steps over it.
  if (!isRotating) {
    SetUpdateIdle(true);
    return;
  }
  platform::GameObject* trail = buttonTrailPS.Get();
  if (trail == nullptr) return;
  // Read again each frame so that the circle's centre follows a parent that moves.
  rotatePoint = ParentPosition();
  const float angle = kDegreesPerSecond * platform::Time::deltaTime();
  platform::Transform* place = trail->transform();
  const platform::Vector3 from = place->position();
  const platform::Vector3 turned = TurnedZ(from - rotatePoint, angle);
  place->SetPosition(rotatePoint + platform::Vector3{turned.x, turned.y, from.z - rotatePoint.z});
  platform::Vector3 e = place->localEulerAngles();
  // The trail turns by the same angle as it travels, so it keeps the same side towards the centre.
  e.z += angle;
  place->SetLocalEulerAngles(e);
}

void ButtonTrailPS::SetTrailIsRotating(bool on) {
  if (platform::GameObject* trail = buttonTrailPS.Get()) trail->SetActive(on);
  isRotating = on;
  // Update idles itself while the trail is off, so setting isRotating alone would not bring it
  // back; this call does.
  if (on) SetUpdateIdle(false);
}
