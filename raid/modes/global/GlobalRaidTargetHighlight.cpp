/*
 * Builds and plays the arrows that mark a chosen target zone. InitAndPlay places the effect,
 * resets the arrows and sets a timer; Update then spins and colours them while aiming, and
 * afterwards pushes them outwards as they fade. The timer, or an earlier caller, runs
 * StopAndRecycle, which reports the end through OnEffectEnd and schedules the return to the pool.
 * The queue at the end keeps these highlights for reuse behind one static instance.
 */
#include "raid/modes/global/GlobalRaidTargetHighlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"

namespace {

constexpr const char* kCollection = "GlobalRaidCollection";
constexpr std::string_view kStop = "StopAndRecycle";
constexpr std::string_view kRecycle = "Recycle";
constexpr int kArrows = 3;
constexpr float kArrowSize = 0.45f;
constexpr float kArrowDistance = 0.75f;

// Three arrows around the zone pointing at it, each on a pivot turned a third of a circle, so
// they share one rest position.
platform::GameObject* MakeHighlight(platform::GameObject* parent) {
  platform::GameObject* object = platform::GameObject::Create("GlobalRaidTargetHighlight", parent);
  auto* highlight = object->AddComponent<GlobalRaidTargetHighlight>();
  platform::GameObject* container = platform::GameObject::Create("Arrows", object);
  highlight->arrowContainer = container;
  for (int i = 0; i < kArrows; ++i) {
    platform::GameObject* pivot =
        platform::GameObject::Create("Pivot" + std::to_string(i), container);
    // With three arrows the pivots stand at 0, 120 and 240 degrees.
    pivot->transform()->SetLocalEulerAngles({0, 0, 360.0f / kArrows * static_cast<float>(i)});
    platform::GameObject* arrow = platform::GameObject::Create("Arrow", pivot);
    arrow->transform()->SetLocalPosition({0, kArrowDistance, 0});
    // The drawn arrow points up; turned over it points at the zone.
    arrow->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* sprite = arrow->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get(kCollection), "globalRaidTargetArrow");
    sprite->size = {kArrowSize, kArrowSize};
    sprite->showName = false;
    highlight->arrowObjects.push_back(sprite);
  }
  container->SetActive(false);
  highlight->aimColorOverLifeTime.keys = {{0.0f, {0.4f, 0.85f, 1.0f, 1.0f}},
                                          {0.8f, {0.3f, 0.7f, 1.0f, 1.0f}},
                                          {1.0f, {1.0f, 1.0f, 1.0f, 1.0f}}};
  highlight->triangleFadeOutColor.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                          {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
  highlight->trianglesMoveOut.keys = {{0.0f, 1.0f}, {1.0f, 2.2f}};
  return object;
}

const platform::TemplateRegistration kHighlightTemplate(GlobalRaidTargetHighlight::kTemplate,
                                                        &MakeHighlight);

}  // namespace

void GlobalRaidTargetHighlight::InitAndPlay(
    platform::Transform* parent, float duration, RaidEnemyTargetPart target,
    std::function<void(GlobalRaidTargetHighlight*)> onEffectEnd) {
  // The rest position is read from the first arrow, and only on the first play. The fade leaves
  // arrows out at 2.2 times their distance, so reading it again would start the next play from
  // there.
  if (!isInitialized) {
    if (!arrowObjects.empty() && arrowObjects.front())
      finalTrianglePos = arrowObjects.front()->transform()->localPosition();
    isInitialized = true;
  }
  // A replay can begin while the previous play's delayed recycle is still waiting. Left in place,
  // it would send the highlight back to the pool in the middle of this play.
  CancelInvoke(kRecycle);
  Target = target;
  if (parent) {
    platform::Vector3 at = parent->position();
    at.z -= 10;
    transform()->SetPosition(at);
  }
  if (highlightParticle) highlightParticle->Play();
  if (parent) transform()->SetParent(parent, true);
  endHandlers_.clear();
  if (onEffectEnd) endHandlers_.push_back(OnEffectEnd.Connect(std::move(onEffectEnd)));
  SetArrows(finalTrianglePos, aimColorOverLifeTime.Evaluate(0));
  if (arrowContainer) {
    arrowContainer->SetActive(true);
    // The spin is added to the angle the container has now, so a reused highlight carries on from
    // where its last spin stopped.
    startAngle_ = arrowContainer->transform()->localEulerAngles().z;
  }
  // A negative or non-finite duration becomes 0: the aiming part is skipped and the fade begins
  // with the first Update.
  duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  elapsed_ = 0;
  fadedOut_ = false;
  playing_ = true;
  // The end comes from this timer and not from Update, so the effect stays active for
  // kTargetAfterArrows beyond the aiming time.
  Invoke(kStop, duration_ + kTargetAfterArrows, [this] { StopAndRecycle(); });
}

void GlobalRaidTargetHighlight::SetArrows(const platform::Vector3& position,
                                          const platform::Color& colour) {
  for (platform::Sprite* arrow : arrowObjects) {
    if (!arrow) continue;
    arrow->transform()->SetLocalPosition(position);
    arrow->color = colour;
  }
}

void GlobalRaidTargetHighlight::UpdateTriangleEffect(float value) {
  const platform::Color colour = aimColorOverLifeTime.Evaluate(value);
  for (platform::Sprite* arrow : arrowObjects) {
    if (arrow) arrow->color = colour;
  }
}

// Positions are scaled from the rest position, never from the current one, so frames do not add
// up. Halfway the factor is 1.6, which moves an arrow from 0.75 to 1.2 at alpha 0.5.
void GlobalRaidTargetHighlight::TriangleFadeOutEffect(float value) {
  SetArrows(finalTrianglePos * trianglesMoveOut.Evaluate(value),
            triangleFadeOutColor.Evaluate(value));
}

void GlobalRaidTargetHighlight::Update() {
  if (!playing_ || fadedOut_) return;
  elapsed_ += platform::Time::deltaTime();
  // The total turn in degrees grows with the duration: 2 seconds gives 380, of which 190 are done
  // after one second. A duration of 0 applies the whole turn at once.
  const float spin = duration_ * 100.0f + 180.0f;
  const float turned = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
  if (arrowContainer)
    arrowContainer->transform()->SetLocalEulerAngles({0, 0, startAngle_ + spin * turned});
  if (elapsed_ < duration_) {
    UpdateTriangleEffect(elapsed_ / duration_);
    return;
  }
  const float fade = (elapsed_ - duration_) / kFadeOutSeconds;
  // The value is capped at 1 and drawn before fadedOut_ is set, so the last frame leaves the
  // arrows fully transparent even after a long frame.
  TriangleFadeOutEffect(std::min(fade, 1.0f));
  if (fade >= 1.0f) fadedOut_ = true;
}

void GlobalRaidTargetHighlight::StopAndRecycle(bool callCallback) {
  if (!playing_) return;
  // Cleared before the handlers run, so one that calls StopAndRecycle again returns at once and
  // the end is reported once per play.
  playing_ = false;
  // When stopped early, the timer set by InitAndPlay is still pending and must not fire into a
  // later play.
  CancelInvoke(kStop);
  if (highlightParticle) highlightParticle->Stop();
  if (arrowContainer) arrowContainer->SetActive(false);
  if (callCallback) OnEffectEnd.Invoke(this);
  endHandlers_.clear();
  // A negative delay counts as 0. Until it runs out, a new InitAndPlay can still take the
  // highlight over by cancelling this call.
  Invoke(kRecycle, std::max(0.0f, delayBeforeRecycle), [this] { Recycle(); });
}

GlobalRaidTargetHighlightQueue* GlobalRaidTargetHighlightQueue::instance = nullptr;

// Set up while inactive so that Awake, run on activation, finds the template and container in
// place. An existing queue is returned as it is and is not moved under the given parent.
GlobalRaidTargetHighlightQueue* GlobalRaidTargetHighlightQueue::Ensure(
    platform::GameObject& parent) {
  if (instance) return instance;
  platform::GameObject* object =
      platform::GameObject::Create("GlobalRaidTargetHighlightQueue", &parent);
  object->SetActive(false);
  auto* queue = object->AddComponent<GlobalRaidTargetHighlightQueue>();
  queue->spawnTemplate = GlobalRaidTargetHighlight::kTemplate;
  queue->objectContainer = object;
  object->SetActive(true);
  return queue;
}

void GlobalRaidTargetHighlightQueue::Awake() {
  // The base class sets itself up before the instance is published to callers.
  ExpandableRecycleQueue::Awake();
  instance = this;
}

void GlobalRaidTargetHighlightQueue::OnDestroy() {
  // Only the queue that is the current instance clears the pointer, so another one's end leaves it
  // intact.
  if (instance == this) instance = nullptr;
}
