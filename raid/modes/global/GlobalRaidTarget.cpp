/*
 * Builds a warning from two ring sprites and plays it frame by frame, then hands it back to a
 * shared pool. InitAndPlay resets the rings and starts the Closing stage; Update carries it
 * through Fading and Done and finally calls Recycle. One gradient colours both rings, read
 * forwards while they close and backwards while they fade. The pool is reached through a static
 * instance that Awake sets and OnDestroy clears, and Ensure builds it on first use.
 */
#include "raid/modes/global/GlobalRaidTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"

namespace {

constexpr const char* kCollection = "GlobalRaidCollection";
// The rings are drawn this wide at scale 1; the outer one starts at half of it.
constexpr float kCircleSize = 4.0f;
constexpr float kOuterStartScale = 0.5f;

// A NaN would pass through std::clamp unchanged, so non-finite input is turned into 0 first. That
// includes positive infinity, which gives 0 and not 1.
float Clamp01(float t) {
  return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

platform::Sprite* Ring(platform::GameObject* parent, const char* name, const char* frame) {
  platform::GameObject* object = platform::GameObject::Create(name, parent);
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->size = {kCircleSize, kCircleSize};
  sprite->showName = false;
  return sprite;
}

platform::GameObject* MakeTarget(platform::GameObject* parent) {
  platform::GameObject* object = platform::GameObject::Create("GlobalRaidTarget", parent);
  auto* target = object->AddComponent<GlobalRaidTarget>();
  target->outCircle = Ring(object, "OutCircle", "globalRaidTargetCircle");
  target->innerCircle = Ring(object, "InnerCircle", "globalRaidTargetInner");
  // The first InitAndPlay records this scale as the outer ring's starting size.
  target->outCircle->transform()->SetLocalScale({kOuterStartScale, kOuterStartScale, 1});
  target->innerCircle->transform()->SetLocalScale({0, 0, 1});
  // A warm warning: yellow coming in, red as it closes.
  target->circleColorOverLifetime.keys = {{0.0f, {1.0f, 0.85f, 0.2f, 0.0f}},
                                          {0.3f, {1.0f, 0.75f, 0.2f, 0.9f}},
                                          {1.0f, {0.95f, 0.2f, 0.15f, 1.0f}}};
  return object;
}

const platform::TemplateRegistration kTargetTemplate(GlobalRaidTarget::kTemplate, &MakeTarget);

}  // namespace

// Keys must be in ascending time order, as the first segment ending at or after t is used. With
// the target's keys, 0.15 is halfway from 0 to 0.3, so alpha is 0.45. Division happens only where
// a segment has length, so keys sharing a time cannot divide by zero.
platform::Color GlobalRaidGradient::Evaluate(float t) const {
  if (keys.empty()) return platform::Color::White();
  t = Clamp01(t);
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const auto& [from, a] = keys[i - 1];
    const auto& [to, b] = keys[i];
    if (t <= to) return platform::Color::Lerp(a, b, to > from ? (t - from) / (to - from) : 1.0f);
  }
  return keys.back().second;
}

float GlobalRaidCurve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  t = Clamp01(t);
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const auto& [from, a] = keys[i - 1];
    const auto& [to, b] = keys[i];
    if (t <= to) return a + (b - a) * (to > from ? (t - from) / (to - from) : 1.0f);
  }
  return keys.back().second;
}

void GlobalRaidTarget::InitAndPlay(platform::Transform* parent, float duration) {
  if (!outCircle || !innerCircle) return;
  // Recorded once only. A circle restarted in mid-play has a shrunken outer ring, and reading the
  // scale again would make that its new starting size.
  if (!isInitialized) {
    initialoutCircleScale = outCircle->transform()->localScale();
    isInitialized = true;
  }
  if (parent) {
    platform::Vector3 at = parent->position();
    at.z -= 10;
    transform()->SetPosition(at);
  }
  outCircle->transform()->SetLocalScale(initialoutCircleScale);
  innerCircle->transform()->SetLocalScale({0, 0, 1});
  SetColours(transparent);
  if (parent) transform()->SetParent(parent, true);
  // A negative or non-finite duration becomes 0, which makes the first Update snap the rings to
  // their final size and begin the fade.
  duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  t_ = 0;
  stage_ = Stage::Closing;
}

void GlobalRaidTarget::SetColours(const platform::Color& colour) {
  outCircle->color = colour;
  innerCircle->color = colour;
}

void GlobalRaidTarget::Update() {
  if (stage_ == Stage::Idle || !outCircle || !innerCircle) return;
  const platform::Vector3 last{finalCircleScaleFactor, finalCircleScaleFactor,
                               finalCircleScaleFactor};
  if (stage_ == Stage::Closing) {
    // Time is tested before it is advanced, so the frame that passes the end still draws the rings
    // at f = 1 and fading waits for the next. Halfway with the default sizes, the outer ring is at
    // 0.35 and the inner at 0.1.
    if (t_ < duration_) {
      t_ += platform::Time::deltaTime();
      const float f = Clamp01(duration_ > 0 ? t_ / duration_ : 1.0f);
      outCircle->transform()->SetLocalScale(initialoutCircleScale +
                                            (last - initialoutCircleScale) * f);
      innerCircle->transform()->SetLocalScale(last * f);
      SetColours(circleColorOverLifetime.Evaluate(f));
      return;
    }
    outCircle->transform()->SetLocalScale(last);
    innerCircle->transform()->SetLocalScale(last);
    stage_ = Stage::Fading;
    t_ = 0;
  }
  if (stage_ == Stage::Fading) {
    // Being below the fade duration also means that duration is above zero, so the division is
    // sound. An overshoot is clamped by Evaluate to the gradient's first key.
    if (t_ < circleFadeoutDuration) {
      t_ += platform::Time::deltaTime();
      // The gradient played backwards.
      SetColours(circleColorOverLifetime.Evaluate(1.0f - t_ / circleFadeoutDuration));
      return;
    }
    SetColours(transparent);
    outCircle->transform()->SetLocalScale(initialoutCircleScale);
    innerCircle->transform()->SetLocalScale({0, 0, 1});
    stage_ = Stage::Done;
    return;  // back to the pool on the next frame
  }
  // Idle is set before recycling, so IsPlaying is already false when the pool gets the circle.
  stage_ = Stage::Idle;
  Recycle();
}

GlobalRaidTargetQueue* GlobalRaidTargetQueue::instance = nullptr;

// The object stays inactive until the template and container are set, so Awake finds both ready
// when it is activated. Awake then publishes the instance, and later calls return it whatever
// parent they pass.
GlobalRaidTargetQueue* GlobalRaidTargetQueue::Ensure(platform::GameObject& parent) {
  if (instance) return instance;
  platform::GameObject* object = platform::GameObject::Create("GlobalRaidTargetQueue", &parent);
  object->SetActive(false);
  auto* queue = object->AddComponent<GlobalRaidTargetQueue>();
  queue->spawnTemplate = GlobalRaidTarget::kTemplate;
  queue->objectContainer = object;
  object->SetActive(true);
  return queue;
}

void GlobalRaidTargetQueue::Awake() {
  ExpandableRecycleQueue::Awake();
  instance = this;
}

void GlobalRaidTargetQueue::OnDestroy() {
  // Destroying some other queue must not clear the pointer to the current one.
  if (instance == this) instance = nullptr;
}
